// Why sorting each folder on its own gives the whole list's order: every path below a folder is
// that folder's path followed by a key, a picture's name or a subfolder's name and a backslash
// with more after it. A name holds no backslash, so two keys part (or one ends) at or before the
// end of the shorter one's name-and-backslash, and what follows a subfolder's backslash never
// decides anything: all paths below one subfolder sort together, where its own key sorts among
// its siblings. That fails only where a name holds a backslash or a folder lists two subfolders
// of one name; those lists are left to be sorted whole.
#include "catalogue/sort_by_folder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "catalogue/path_order.h"
#include "catalogue/sort_image_files.h"

namespace vantor::catalogue {
namespace {

constexpr std::uint32_t kSubfolder = 0x80000000u;  // marks an id as a folder's number

// A key as its name in the listing and, for a subfolder, the backslash after it.
struct KeyText {
  std::string_view name;
  bool folder;
  std::size_t size() const { return name.size() + (folder ? 1 : 0); }
  unsigned char operator[](std::size_t i) const { return i < name.size() ? static_cast<unsigned char>(name[i]) : '\\'; }
};

// True when one of the sixteen bytes is a backslash, told eight at a time: XOR turns a backslash
// into a zero byte, and only a zero byte borrows into its own top bit.
bool HoldsBackslash(const unsigned char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kTops = 0x8080808080808080ULL;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t x;
    std::memcpy(&x, bytes + 8 * half, 8);
    x ^= kOnes * '\\';
    if ((x - kOnes) & ~x & kTops) return true;
  }
  return false;
}

}  // namespace

void SortedByFolder::EnterTop() {
  if (pending_.size() == depth_) pending_.emplace_back();
  pending_[depth_++].clear();
}

void SortedByFolder::EnterSubfolder(std::uint32_t entry, std::uint32_t folder) {
  if (depth_ > 0) pending_[depth_ - 1].push_back({entry, kSubfolder | folder});
  EnterTop();
}

void SortedByFolder::AddPicture(std::uint32_t entry, std::uint32_t picture) {
  if (depth_ > 0) pending_[depth_ - 1].push_back({entry, picture});
}

void SortedByFolder::Leave(std::uint32_t folder, const platform::FolderListing& listing) {
  if (depth_ == 0) return;
  const std::vector<Pending>& items = pending_[--depth_];
  const auto textOf = [&listing](const Keyed& key) {
    return KeyText{listing.NameOf(listing[key.entry]), (key.id & kSubfolder) != 0};
  };
  keys_.clear();
  for (const Pending& item : items) {
    const KeyText text{listing.NameOf(listing[item.entry]), (item.id & kSubfolder) != 0};
    unsigned char digit[kRankedDigitSize] = {};
    const std::size_t copied = std::min(text.name.size(), kRankedDigitSize);
    std::memcpy(digit, text.name.data(), copied);
    if (HoldsBackslash(digit) || (text.name.size() > kRankedDigitSize &&
                                  std::memchr(text.name.data() + kRankedDigitSize, '\\', text.name.size() - kRankedDigitSize)))
      onlyWhole_ = true;
    if (text.folder && copied < kRankedDigitSize) digit[copied] = '\\';
    keys_.push_back({RankedChunk(digit), RankedChunk(digit + 8), item.entry, item.id});
  }
  std::sort(keys_.begin(), keys_.end(), [&textOf](const Keyed& a, const Keyed& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    // Alike in their first sixteen bytes: a key that ends within them is the shorter.
    const KeyText x = textOf(a), y = textOf(b);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = kRankedDigitSize; i < n; ++i)
      if (x[i] != y[i]) return Ranked(x[i]) < Ranked(y[i]);
    return x.size() < y.size();
  });
  for (std::size_t k = 0; k + 1 < keys_.size(); ++k)
    if ((keys_[k].id & kSubfolder) && (keys_[k + 1].id & kSubfolder) &&
        textOf(keys_[k]).name == textOf(keys_[k + 1]).name)
      onlyWhole_ = true;

  if (ranges_.size() <= folder) ranges_.resize(folder + 1), left_.resize(folder + 1);
  ranges_[folder] = {static_cast<std::uint32_t>(sorted_.size()), static_cast<std::uint32_t>(sorted_.size() + keys_.size())};
  left_[folder] = true;
  for (const Keyed& key : keys_) sorted_.push_back(key.id);
}

bool SortedByFolder::Sort(PictureList& pictures) const {
  const auto n = static_cast<std::size_t>(pictures.ImageCount);
  if (onlyWhole_ || ranges_.empty() || !left_[0] || pictures.ImageFiles.size() <= n) return false;
  // Depth first through each folder's sorted ids, with a stack of our own (a tree may be deep).
  std::vector<std::uint32_t> from;
  from.reserve(n);
  std::vector<Range> stack{ranges_[0]};
  while (!stack.empty()) {
    Range& range = stack.back();
    if (range.begin == range.end) {
      stack.pop_back();
      continue;
    }
    const std::uint32_t id = sorted_[range.begin++];
    if (!(id & kSubfolder)) {
      if (id >= n) return false;
      from.push_back(id);
      continue;
    }
    const std::uint32_t folder = id & ~kSubfolder;
    if (folder >= ranges_.size() || !left_[folder]) return false;
    stack.push_back(ranges_[folder]);  // `range` is not used after this
  }
  if (from.size() != n) return false;
  PutInOrder(pictures, from);
  return true;
}

}  // namespace vantor::catalogue
