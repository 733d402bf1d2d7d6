// The order itself (byte ranking included) is path_order.h's; this sorts a whole list by it.
#include "catalogue/sort_image_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/path_order.h"

namespace vantor::catalogue {
namespace {

constexpr std::size_t kDigit = kRankedDigitSize;  // bytes compared per pass: most paths part within two

// One path seen through sixteen bytes from some depth on: `high` and `low` hold them ranked and
// packed (zeros past the end), `tail` the bytes left from that depth, capped at 17 ("more").
struct Slice {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t tail;
  std::uint32_t index;
  bool SameDigit(const Slice& o) const { return high == o.high && low == o.low && tail == o.tail; }
  bool operator<(const Slice& o) const {
    if (high != o.high) return high < o.high;
    if (low != o.low) return low < o.low;
    return tail < o.tail;
  }
};

Slice SliceOf(std::string_view path, std::size_t depth, std::uint32_t index) {
  const std::size_t left = path.size() - depth;
  const RankedDigit digit = RankedDigitOf(path.data() + depth, left);
  return {digit.high, digit.low, static_cast<std::uint32_t>(std::min(left, kDigit + 1)), index};
}

}  // namespace

// Most-significant-digit radix sort with sixteen-byte digits: sort by the digit at a depth, then
// sort each run of paths that agree so far (and go on past it) by the next digit. Two paths that
// agree in a digit and both end inside it are equal; a path that ends sooner sorts first.
void SortImageFiles(PictureList& pictures) {
  const int n = pictures.ImageCount;
  if (n < 2 || pictures.ImageFiles.size() <= static_cast<std::size_t>(n)) return;
  const PackedPaths& all = pictures.ImageFiles;
  const auto files = [&all](std::size_t i) { return all[1 + i]; };

  const std::string_view firstPath = files(0);
  std::size_t common = firstPath.size();
  for (int i = 1; i < n; ++i) {
    const std::string_view path = files(static_cast<std::size_t>(i));
    common = FirstDifference(path.data(), firstPath.data(), std::min(common, path.size()));
  }

  // The first two digits are read in one pass in list order; only deeper ones are read from a
  // path again, in sorted order, which is where reading costs (each path is elsewhere in memory).
  std::vector<Slice> slices(static_cast<std::size_t>(n)), second(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    slices[i] = SliceOf(files(static_cast<std::size_t>(i)), common, static_cast<std::uint32_t>(i));
    if (slices[i].tail > kDigit) second[i] = SliceOf(files(static_cast<std::size_t>(i)), common + kDigit, static_cast<std::uint32_t>(i));
  }
  struct Run {
    std::size_t begin, end, depth;
  };
  std::vector<Run> runs{{0, slices.size(), common}};
  while (!runs.empty()) {
    const Run run = runs.back();
    runs.pop_back();
    const auto first = slices.begin() + static_cast<std::ptrdiff_t>(run.begin);
    const auto last = slices.begin() + static_cast<std::ptrdiff_t>(run.end);
    if (run.depth == common + kDigit)
      for (auto it = first; it != last; ++it) *it = second[it->index];
    else if (run.depth != common)
      for (auto it = first; it != last; ++it) *it = SliceOf(files(it->index), run.depth, it->index);
    std::sort(first, last);
    for (std::size_t i = run.begin; i < run.end;) {
      std::size_t j = i + 1;
      while (j < run.end && slices[j].SameDigit(slices[i])) ++j;
      if (j - i > 1 && slices[i].tail > kDigit) runs.push_back({i, j, run.depth + kDigit});
      i = j;
    }
  }

  std::vector<std::uint32_t> from(slices.size());
  for (std::size_t k = 0; k < slices.size(); ++k) from[k] = slices[k].index;
  PutInOrder(pictures, from);
}

void PutInOrder(PictureList& pictures, std::vector<std::uint32_t>& from) { pictures.ImageFiles.Reorder(1, from); }

}  // namespace vantor::catalogue
