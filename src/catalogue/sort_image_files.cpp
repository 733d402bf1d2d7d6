// UTF-8 byte order is code point order. UTF-16 differs only where a supplementary character
// (lead byte F0..F4) meets one of U+E000..U+FFFF (lead EE or EF): its surrogates sort first.
// The first differing byte of two valid UTF-8 texts sits at the same place in both, so remapping
// the lead bytes there is enough; ill-formed bytes just compare by value.
#include "catalogue/sort_image_files.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vantor::catalogue {
namespace {

// Index of the first byte where a and b differ within their first n bytes, or n. Paths share long
// beginnings, so this compares eight bytes at a time where the byte order allows it.
std::size_t FirstDifference(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return i + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
    }
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// Byte order, except that F0..FF move between ED (U+D000..U+D7FF) and EE (U+E000..): a
// byte-to-byte bijection, so that bytes packed big-endian compare as one integer.
constexpr std::uint8_t Ranked(unsigned char b) {
  if (b <= 0xED) return b;
  if (b >= 0xF0) return static_cast<std::uint8_t>(0xEE + (b - 0xF0));
  return static_cast<std::uint8_t>(0xFE + (b - 0xEE));
}

// The byte order reversed (compilers turn this into one instruction).
constexpr std::uint64_t Reversed(std::uint64_t x) {
  x = ((x & 0x00FF00FF00FF00FFULL) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFULL);
  x = ((x & 0x0000FFFF0000FFFFULL) << 16) | ((x >> 16) & 0x0000FFFF0000FFFFULL);
  return (x << 32) | (x >> 32);
}

// Eight bytes (in memory order) ranked and packed big-endian. Below 0xEE a byte keeps its value,
// so eight bytes without a high bit (the usual ASCII run of a path) need no remapping.
std::uint64_t RankedChunk(const unsigned char* bytes) {
  std::uint64_t raw;
  std::memcpy(&raw, bytes, 8);
  if constexpr (std::endian::native == std::endian::little) {
    if ((raw & 0x8080808080808080ULL) == 0) return Reversed(raw);
  }
  std::uint64_t chunk = 0;
  for (int i = 0; i < 8; ++i) chunk = (chunk << 8) | Ranked(bytes[i]);
  return chunk;
}

constexpr std::size_t kDigit = 16;  // bytes compared per pass: most paths part within two passes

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

Slice SliceOf(const std::string& path, std::size_t depth, std::uint32_t index) {
  const std::size_t left = path.size() - depth;
  const auto* from = reinterpret_cast<const unsigned char*>(path.data() + depth);
  unsigned char padded[kDigit];
  if (left < kDigit) {
    std::memset(padded, 0, kDigit);
    std::memcpy(padded, from, left);
    from = padded;
  }
  return {RankedChunk(from), RankedChunk(from + 8), static_cast<std::uint32_t>(std::min(left, kDigit + 1)), index};
}

}  // namespace

// Most-significant-digit radix sort with sixteen-byte digits: sort by the digit at a depth, then
// sort each run of paths that agree so far (and go on past it) by the next digit. Two paths that
// agree in a digit and both end inside it are equal; a path that ends sooner sorts first.
void SortImageFiles(PictureList& pictures) {
  const int n = pictures.ImageCount;
  if (n < 2 || pictures.ImageFiles.size() <= static_cast<std::size_t>(n)) return;
  std::string* const files = pictures.ImageFiles.data() + 1;

  std::size_t common = files[0].size();
  for (int i = 1; i < n; ++i)
    common = FirstDifference(files[i].data(), files[0].data(), std::min(common, files[i].size()));

  // The first two digits are read in one pass in list order; only deeper ones are read from a
  // path again, in sorted order, which is where reading costs (each path is elsewhere in memory).
  std::vector<Slice> slices(static_cast<std::size_t>(n)), second(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    slices[i] = SliceOf(files[i], common, static_cast<std::uint32_t>(i));
    if (slices[i].tail > kDigit) second[i] = SliceOf(files[i], common + kDigit, static_cast<std::uint32_t>(i));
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
      for (auto it = first; it != last; ++it) *it = SliceOf(files[it->index], run.depth, it->index);
    std::sort(first, last);
    for (std::size_t i = run.begin; i < run.end;) {
      std::size_t j = i + 1;
      while (j < run.end && slices[j].SameDigit(slices[i])) ++j;
      if (j - i > 1 && slices[i].tail > kDigit) runs.push_back({i, j, run.depth + kDigit});
      i = j;
    }
  }

  // Each path moves once into its place, cycle by cycle, with no second list to allocate.
  std::vector<std::uint32_t> from(slices.size());
  for (std::size_t k = 0; k < slices.size(); ++k) from[k] = slices[k].index;
  for (std::size_t start = 0; start < from.size(); ++start) {
    if (from[start] == start) continue;
    std::string held = std::move(files[start]);
    std::size_t at = start;
    while (from[at] != start) {
      const std::size_t next = from[at];
      files[at] = std::move(files[next]);
      from[at] = static_cast<std::uint32_t>(at);
      at = next;
    }
    files[at] = std::move(held);
    from[at] = static_cast<std::uint32_t>(at);
  }
}

}  // namespace vantor::catalogue
