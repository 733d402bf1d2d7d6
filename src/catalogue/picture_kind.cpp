// The endings are ASCII letters and every byte of a multi-byte UTF-8 character is at least 0x80,
// so the last bytes of a name match exactly when its last characters do. Clearing bit 5 upper-cases
// 'a'..'z' and turns no other byte into 'A'..'Z', so it matches the endings case-blind and exactly.
#include "catalogue/picture_kind.h"

#include <cstdint>

namespace vantor::catalogue {
namespace {

constexpr std::uint32_t kCaseBit = 0x20;

// Three letters packed as the name's last three bytes are below.
constexpr std::uint32_t Ending(const char (&letters)[4]) {
  return (static_cast<std::uint32_t>(letters[0]) << 16) | (static_cast<std::uint32_t>(letters[1]) << 8) |
         static_cast<std::uint32_t>(letters[2]);
}

// `tail` ends with `ending` (lower case, dot first), letters case-blind, the dot exactly.
bool EndsWithDotted(std::string_view tail, std::string_view ending) {
  if (tail.size() < ending.size()) return false;
  tail.remove_prefix(tail.size() - ending.size());
  if (tail[0] != '.') return false;
  for (std::size_t i = 1; i < ending.size(); ++i)
    if ((static_cast<unsigned char>(tail[i]) | kCaseBit) != static_cast<unsigned char>(ending[i])) return false;
  return true;
}

bool IsDottedPicture(std::string_view name, const AcceptedKinds& kinds) {
  // Every dotted ending is four or five bytes long: a name without a dot there is none of them.
  const std::size_t n = name.size();
  if (!((n >= 4 && name[n - 4] == '.') || (n >= 5 && name[n - 5] == '.'))) return false;
  for (std::size_t i = 0; i < kDottedEndings.size(); ++i)
    if (EndsWithDotted(name, kDottedEndings[i].ending))
      return kinds.Kinds()[static_cast<std::size_t>(kDottedEndings[i].kind)] == 1 && kinds.Readable().Reads(i);
  return false;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

ReadableEndings ReadableEndings::FromDeclared(const std::vector<std::string>& declared) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kDottedEndings.size(); ++i)
    if (kDottedEndings[i].kind < kFirstAddedKind) bits |= 1u << i;
  for (const std::string& entry : declared) {
    std::string_view rest = entry;
    while (!rest.empty()) {
      const std::size_t cut = rest.find_first_of(",;");
      std::string_view one = Trimmed(rest.substr(0, cut));
      rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
      std::string dotted;
      if (!one.empty() && one.front() != '.') dotted.push_back('.');
      dotted.append(one);
      for (std::size_t i = 0; i < kDottedEndings.size(); ++i)
        if (dotted.size() == kDottedEndings[i].ending.size() && EndsWithDotted(dotted, kDottedEndings[i].ending))
          bits |= 1u << i;
    }
  }
  return ReadableEndings(bits);
}

bool ReadableEndings::ReadsKind(int kind) const {
  if (kind >= 0 && kind < kFirstAddedKind) return true;
  for (std::size_t i = 0; i < kDottedEndings.size(); ++i)
    if (kDottedEndings[i].kind == kind && Reads(i)) return true;
  return false;
}

bool IsAcceptedPicture(std::string_view name, const AcceptedKinds& accepted) {
  // Asked of every file a walk meets, so the last three bytes are compared as one number.
  if (name.size() < 3) return false;
  const ImageKinds& kinds = accepted.Kinds();
  const auto* end = reinterpret_cast<const unsigned char*>(name.data() + name.size());
  constexpr std::uint32_t kUpper = ~(kCaseBit << 16 | kCaseBit << 8 | kCaseBit);
  const std::uint32_t last = ((std::uint32_t{end[-3]} << 16) | (std::uint32_t{end[-2]} << 8) | end[-1]) & kUpper;
  switch (last) {
    case Ending("BMP"): return kinds[0] == 1;
    case Ending("GIF"): return kinds[1] == 1;
    case Ending("JPG"): return kinds[2] == 1;
    case Ending("WMF"): return kinds[3] == 1;
    case Ending("PEG"): return kinds[2] == 1 && name.size() >= 4 && (end[-4] & ~kCaseBit) == std::uint32_t{'J'};
    default: return IsDottedPicture(name, accepted);
  }
}

}  // namespace vantor::catalogue
