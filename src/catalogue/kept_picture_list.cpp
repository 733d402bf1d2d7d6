// The file: a header of four lines (format and version, the folder, the kinds' values, the count),
// then every path closed by a NUL in sorted order, then sixteen hex digits of a checksum of all
// bytes before them and a line end. The kinds are stored as their values, however many there are,
// with the endings they accept, so a list walked for other kinds never fits.
#include "catalogue/kept_picture_list.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "catalogue/path_order.h"
#include "platform/side_by_side.h"

namespace vantor::catalogue {
namespace {

constexpr std::string_view kFormatLine = "Vantor picture list 1\n";
constexpr std::size_t kSumDigits = 16;
constexpr std::size_t kTrailer = kSumDigits + 1;

// A 64-bit hash, eight bytes a step: enough to tell a damaged or cut file from a whole one.
class Checksum {
 public:
  void Add(std::string_view bytes) {
    std::size_t i = 0;
    if (pendingSize_ > 0) {
      while (pendingSize_ < 8 && i < bytes.size()) pending_[pendingSize_++] = bytes[i++];
      if (pendingSize_ < 8) return;
      Mix(pending_);
      pendingSize_ = 0;
    }
    for (; i + 8 <= bytes.size(); i += 8) Mix(bytes.data() + i);
    for (; i < bytes.size(); ++i) pending_[pendingSize_++] = bytes[i];
  }
  std::uint64_t Value() const {
    std::uint64_t h = state_;
    for (std::size_t i = 0; i < pendingSize_; ++i) h = (h ^ static_cast<unsigned char>(pending_[i])) * kPrime;
    return h ^ (h >> 31);
  }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001B3ULL;
  void Mix(const char* eight) {
    std::uint64_t word;
    std::memcpy(&word, eight, 8);
    state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ULL;
    state_ ^= state_ >> 29;
  }
  std::uint64_t state_ = 0xCBF29CE484222325ULL;
  char pending_[8] = {};
  std::size_t pendingSize_ = 0;
};

std::string HexOf(std::uint64_t value) {
  std::string digits(kSumDigits, '0');
  for (std::size_t i = kSumDigits; i-- > 0; value >>= 4) digits[i] = "0123456789abcdef"[value & 15];
  return digits;
}

// The kinds' values, and which of the usual picture endings they accept: where the system's
// decoders decide what a kind takes, a list walked while they took other files does not fit.
std::string KindsLine(const AcceptedKinds& kinds) {
  std::string line;
  for (std::size_t k = 0; k < kinds.Kinds().size(); ++k) {
    if (k > 0) line.push_back(',');
    line += std::to_string(kinds.Kinds()[k]);
  }
  line += " accepts ";
  for (const char* name : {"x.bmp", "x.dib", "x.gif", "x.jpg", "x.jpeg", "x.jpe", "x.jfif", "x.wmf", "x.emf", "x.png",
                           "x.tif", "x.tiff", "x.webp", "x.heic", "x.heif", "x.avif", "x.ico"})
    line.push_back(IsAcceptedPicture(name, kinds) ? '1' : '0');
  return line;
}

std::string HeaderOf(const std::string& folder, const AcceptedKinds& kinds, std::int32_t count) {
  std::string header(kFormatLine);
  header.append(folder).push_back('\n');
  header.append(KindsLine(kinds)).push_back('\n');
  header.append(std::to_string(count)).push_back('\n');
  return header;
}

// The next byte from `p` (before `stop`) that is a backslash, a NUL, ":" or "/", or `stop`: eight
// bytes at a time where they fit, as a path is mostly plain names. Below the lowest flagged byte
// no byte is flagged falsely, so the lowest flag of any of the four tests is the byte sought.
const char* NextMark(const char* p, const char* stop) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kTops = 0x8080808080808080ULL;
  const auto zeros = [](std::uint64_t x) { return (x - kOnes) & ~x & kTops; };
  for (; stop - p >= 8; p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t flags = zeros(w) | zeros(w ^ (kOnes * '\\')) | zeros(w ^ (kOnes * ':')) | zeros(w ^ (kOnes * '/'));
    if (flags == 0) continue;
    if constexpr (std::endian::native == std::endian::little) return p + std::countr_zero(flags) / 8;
    break;
  }
  while (p != stop && *p != '\\' && *p != '\0' && *p != ':' && *p != '/') ++p;
  return p;
}

// Where the path at `at` ends (its NUL, before `end`) when it is one the walk of `folder` could
// have given: below it, through plain names only (no empty, "." or ".." part, no other separator
// or drive or stream mark), naming a picture file; npos otherwise.
std::size_t SoundPathEnd(const std::string& bytes, std::size_t at, std::size_t end, std::string_view folder,
                         const AcceptedKinds& kinds) {
  constexpr std::size_t kNot = std::string::npos;
  if (end - at <= folder.size() + 1 || bytes.compare(at, folder.size(), folder) != 0 || bytes[at + folder.size()] != '\\')
    return kNot;
  const char* const begin = bytes.data();
  const char* const stop = begin + end;
  for (const char* part = begin + at + folder.size() + 1;;) {
    const char* const p = NextMark(part, stop);
    if (p == stop || *p == ':' || *p == '/') return kNot;
    const auto size = static_cast<std::size_t>(p - part);
    if (size == 0 || (part[0] == '.' && (size == 1 || (size == 2 && part[1] == '.')))) return kNot;
    if (*p == '\0') return IsAcceptedPicture(std::string_view(part, size), kinds) ? static_cast<std::size_t>(p - begin) : kNot;
    part = p + 1;
  }
}

// The paths of one run of the text, [from, to), each starting after a NUL: each sound, each after
// the one before in sorted order, and no more than `most` of them; their starts go to `starts`.
bool CheckPaths(const std::string& bytes, std::size_t from, std::size_t to, const std::string& folder,
                const AcceptedKinds& kinds, std::size_t most, std::vector<std::uint32_t>& starts) {
  std::string_view previous;
  for (std::size_t at = from, found = 0; at < to; ++found) {
    const std::size_t nul = SoundPathEnd(bytes, at, to, folder, kinds);
    if (nul == std::string::npos || found == most) return false;
    const std::string_view one(bytes.data() + at, nul - at);
    if (found > 0 && SortsBefore(one, previous)) return false;
    starts.push_back(static_cast<std::uint32_t>(at));
    previous = one;
    at = nul + 1;
  }
  return true;
}

// A path's text from its start to its NUL.
std::string_view PathAt(const std::string& bytes, std::uint32_t start) {
  return std::string_view(bytes.data() + start, std::char_traits<char>::length(bytes.data() + start));
}

}  // namespace

std::string KeptListTrailer(std::string_view body) {
  Checksum sum;
  sum.Add(body);
  return HexOf(sum.Value()) + "\n";
}

bool WriteKeptPictureList(platform::FileSystem& files, const std::string& path, const std::string& folder,
                          const AcceptedKinds& kinds, const PictureList& pictures) {
  if (pictures.ImageCount < 1 || pictures.ImageFiles.size() <= static_cast<std::size_t>(pictures.ImageCount))
    return false;
  const std::string header = HeaderOf(folder, kinds, pictures.ImageCount);
  return files.ReplaceFileAtomicallyInPieces(path, [&](const platform::FileSystem::PiecePut& put) {
    Checksum sum;
    const auto add = [&sum, &put](std::string_view piece) { return sum.Add(piece), put(piece); };
    if (!add(header)) return false;
    const std::size_t end = 1 + static_cast<std::size_t>(pictures.ImageCount);
    if (end != pictures.ImageFiles.size()) {  // entries above the count are not the list's
      for (std::size_t i = 1; i < end; ++i)
        if (!add(pictures.ImageFiles[i]) || !add(std::string_view("\0", 1))) return false;
    } else if (!pictures.ImageFiles.WriteTexts(1, add)) {
      return false;
    }
    return put(HexOf(sum.Value()) + "\n");
  });
}

bool ReadKeptPictureList(platform::FileSystem& files, const std::string& path, const std::string& folder,
                         const AcceptedKinds& kinds, PictureList& pictures) {
  platform::FileContents contents = files.ReadWholeFile(path);
  if (contents.outcome != platform::ReadOutcome::Read) return false;
  std::string& bytes = contents.bytes;
  const std::string header = HeaderOf(folder, kinds, 0);
  // The header up to its count line must be this folder's and these kinds' exactly.
  const std::size_t fixed = header.size() - 2;  // without "0\n"
  if (bytes.size() < fixed + kTrailer || bytes.compare(0, fixed, header, 0, fixed) != 0) return false;
  const std::size_t countEnd = bytes.find('\n', fixed);
  if (countEnd == std::string::npos || countEnd + 1 + kTrailer > bytes.size()) return false;
  std::int32_t count = 0;
  const char* countText = bytes.data() + fixed;
  const auto parsed = std::from_chars(countText, bytes.data() + countEnd, count);
  if (parsed.ec != std::errc() || parsed.ptr != bytes.data() + countEnd || count < 1 ||
      std::to_string(count) != std::string_view(countText, countEnd - fixed))
    return false;

  const std::size_t begin = countEnd + 1, end = bytes.size() - kTrailer;
  if (bytes[end - 1] != '\0' || bytes.back() != '\n') return false;

  // The checksum and the paths' checks side by side, the paths in runs cut after a NUL each:
  // every path below the folder, a picture there, in the walk's sorted order, and as many as said.
  const auto paths = static_cast<std::size_t>(count);
  const int runs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3);
  std::vector<std::size_t> cuts{begin};
  for (int r = 1; r < runs; ++r) {
    const std::size_t near = std::max(cuts.back(), begin + (end - begin) / static_cast<std::size_t>(runs) * static_cast<std::size_t>(r));
    const std::size_t nul = bytes.find('\0', near);
    cuts.push_back(nul == std::string::npos || nul >= end ? end : nul + 1);
  }
  cuts.push_back(end);
  std::vector<std::vector<std::uint32_t>> starts(static_cast<std::size_t>(runs));
  std::vector<char> sound(static_cast<std::size_t>(runs) + 1, 0);
  platform::RunSideBySide(runs + 1, [&](int piece) {
    try {
      if (piece == 0) {
        sound[0] = bytes.compare(end, kTrailer, KeptListTrailer(std::string_view(bytes.data(), end))) == 0;
        return;
      }
      const auto r = static_cast<std::size_t>(piece - 1);
      std::vector<std::uint32_t>& mine = starts[r];
      if (r == 0) {
        mine.reserve(paths + 1);
        mine.push_back(static_cast<std::uint32_t>(end - 1));  // entry 0, the empty text: the last path's NUL
      } else {
        mine.reserve(paths / static_cast<std::size_t>(runs) + paths / 16);
      }
      sound[piece] = CheckPaths(bytes, cuts[r], cuts[r + 1], folder, kinds, paths, mine);
    } catch (...) {  // no memory for the starts: no list
    }
  });
  if (std::find(sound.begin(), sound.end(), 0) != sound.end()) return false;
  // The runs in order across their cuts, then one list of starts.
  std::size_t total = starts[0].size() - 1;
  for (std::size_t r = 1; r < starts.size(); ++r) {
    if (starts[r].empty()) continue;
    std::size_t before = r - 1;
    while (before > 0 && starts[before].empty()) --before;
    if (starts[before].size() > (before == 0 ? 1u : 0u) &&
        SortsBefore(PathAt(bytes, starts[r].front()), PathAt(bytes, starts[before].back())))
      return false;
    total += starts[r].size();
  }
  if (total != paths) return false;
  for (std::size_t r = 1; r < starts.size(); ++r) starts[0].insert(starts[0].end(), starts[r].begin(), starts[r].end());

  PackedPaths list;
  if (!list.AdoptText(std::move(bytes), std::move(starts[0]))) return false;
  pictures.ImageFiles = std::move(list);
  pictures.ImageCount = count;
  return true;
}

}  // namespace vantor::catalogue
