// Why sorting each folder on its own gives the whole list's order: every path below a folder is
// that folder's path followed by a key, a picture's name or a subfolder's name and a backslash
// with more after it. A name holds no backslash, so two keys part (or one ends) at or before the
// end of the shorter one's name-and-backslash, and what follows a subfolder's backslash never
// decides anything: all paths below one subfolder sort together, where its own key sorts among
// its siblings. That fails only where a name holds a backslash (possible on a native disk) or a
// folder lists two subfolders of one name; those lists are sorted whole.
#include "catalogue/sort_by_folder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "catalogue/path_order.h"
#include "catalogue/sort_image_files.h"

namespace vantor::catalogue {
namespace {

constexpr std::uint32_t kSubfolder = 0x80000000u;  // marks a key's item as a folder number

// One key of a folder: its first digit ranked, and where the whole key is.
struct Keyed {
  RankedDigit digit;
  const char* text;
  std::uint32_t size;
  std::uint32_t item;  // a picture's place in the walk's order, or kSubfolder | folder number
  std::string_view Text() const { return {text, size}; }
};

bool KeyBefore(const Keyed& a, const Keyed& b) {
  if (a.digit.high != b.digit.high) return a.digit.high < b.digit.high;
  if (a.digit.low != b.digit.low) return a.digit.low < b.digit.low;
  if (a.size > kRankedDigitSize && b.size > kRankedDigitSize)
    return SortsBefore(a.Text().substr(kRankedDigitSize), b.Text().substr(kRankedDigitSize));
  return a.size < b.size;
}

Keyed KeyOf(const std::string& path, std::size_t folderSize, std::uint32_t item) {
  const char* text = path.data() + folderSize;
  const std::size_t size = path.size() - folderSize;
  return {RankedDigitOf(text, size), text, static_cast<std::uint32_t>(size), item};
}

// Counting sort: the indices 0..n-1 grouped by owner(index), each group in index order; `start`
// gets each owner's first place (and one past the last).
template <typename Owner>
std::vector<std::uint32_t> GroupedBy(std::size_t n, std::size_t owners, Owner owner, std::vector<std::uint32_t>& start) {
  start.assign(owners + 1, 0);
  for (std::size_t i = 0; i < n; ++i) ++start[owner(i) + 1];
  for (std::size_t f = 1; f <= owners; ++f) start[f] += start[f - 1];
  std::vector<std::uint32_t> grouped(n), next(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < n; ++i) grouped[next[owner(i)]++] = static_cast<std::uint32_t>(i);
  return grouped;
}

bool HoldsBackslash(std::string_view name) { return std::memchr(name.data(), '\\', name.size()) != nullptr; }

}  // namespace

void SortImageFilesByFolder(PictureList& pictures, const WalkedFolders& folders,
                            const std::vector<std::uint32_t>& pictureFolders) {
  const auto n = static_cast<std::size_t>(pictures.ImageCount);
  if (n < 2 || pictures.ImageFiles.size() <= n || pictureFolders.size() < n) return;
  const std::string* const files = pictures.ImageFiles.data() + 1;
  const std::vector<std::string>& paths = folders.paths;

  bool sortWhole = false;
  std::vector<std::uint32_t> pictureStart, subfolderStart;
  const std::vector<std::uint32_t> picturesOf =
      GroupedBy(n, paths.size(), [&](std::size_t i) { return pictureFolders[i]; }, pictureStart);
  // Folder 0 has no parent: grouped under itself, it is never among the subfolders listed.
  const std::vector<std::uint32_t> subfoldersOf =
      GroupedBy(paths.size(), paths.size(), [&](std::size_t f) { return f == 0 ? 0u : folders.parents[f]; },
                subfolderStart);

  // Depth first: each folder's keys sorted and walked in that order, on one stack of keys.
  std::vector<Keyed> keys;
  struct Visit {
    std::size_t begin, end, next;
  };
  std::vector<Visit> visits;
  std::vector<std::uint32_t> from;
  from.reserve(n);
  auto open = [&](std::uint32_t folder) {
    const std::size_t begin = keys.size();
    const std::size_t folderSize = paths[folder].size();
    for (std::uint32_t k = pictureStart[folder]; k < pictureStart[folder + 1]; ++k) {
      const Keyed& key = keys.emplace_back(KeyOf(files[picturesOf[k]], folderSize, picturesOf[k]));
      if (HoldsBackslash(key.Text())) sortWhole = true;
    }
    for (std::uint32_t k = subfolderStart[folder]; k < subfolderStart[folder + 1]; ++k) {
      if (subfoldersOf[k] == 0) continue;
      const Keyed& key = keys.emplace_back(KeyOf(paths[subfoldersOf[k]], folderSize, kSubfolder | subfoldersOf[k]));
      if (HoldsBackslash(key.Text().substr(0, key.size - 1))) sortWhole = true;
    }
    std::sort(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end(),
              KeyBefore);
    for (std::size_t k = begin; k + 1 < keys.size(); ++k)
      if ((keys[k].item & kSubfolder) && keys[k].Text() == keys[k + 1].Text()) sortWhole = true;
    visits.push_back({begin, keys.size(), begin});
  };
  if (!sortWhole) open(0);
  while (!visits.empty() && !sortWhole) {
    Visit& visit = visits.back();
    if (visit.next == visit.end) {
      keys.resize(visit.begin);
      visits.pop_back();
      continue;
    }
    const std::uint32_t item = keys[visit.next++].item;
    if (item & kSubfolder)
      open(item & ~kSubfolder);  // `visit` is not used after this
    else
      from.push_back(item);
  }
  if (sortWhole || from.size() != n) {
    SortImageFiles(pictures);
    return;
  }
  PutInOrder(pictures, from);
}

}  // namespace vantor::catalogue
