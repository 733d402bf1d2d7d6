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
// byte-to-byte bijection, so that eight bytes packed big-endian compare as one integer.
constexpr std::uint8_t Ranked(unsigned char b) {
  if (b <= 0xED) return b;
  if (b >= 0xF0) return static_cast<std::uint8_t>(0xEE + (b - 0xF0));
  return static_cast<std::uint8_t>(0xFE + (b - 0xEE));
}

// One path seen through eight bytes from some depth on: `chunk` holds them ranked and packed
// (zeros past the end), `tail` the bytes left from that depth, capped at 9 ("more than eight").
struct Slice {
  std::uint64_t chunk;
  std::uint32_t tail;
  std::uint32_t index;
  bool operator<(const Slice& o) const { return chunk != o.chunk ? chunk < o.chunk : tail < o.tail; }
};

Slice SliceOf(const std::string& path, std::size_t depth, std::uint32_t index) {
  const std::size_t left = path.size() - depth;
  const std::size_t count = std::min<std::size_t>(left, 8);
  unsigned char bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(bytes, path.data() + depth, count);
  std::uint64_t chunk = 0;
  for (unsigned char b : bytes) chunk = (chunk << 8) | Ranked(b);
  return {chunk, static_cast<std::uint32_t>(std::min<std::size_t>(left, 9)), index};
}

}  // namespace

// Most-significant-digit radix sort with eight-byte digits: sort by the digit at a depth, then
// sort each run of paths that agree so far (and go on past it) by the next digit. Two paths that
// agree in a digit and both end inside it are equal; a path that ends sooner sorts first.
void SortImageFiles(PictureList& pictures) {
  const int n = pictures.ImageCount;
  if (n < 2 || pictures.ImageFiles.size() <= static_cast<std::size_t>(n)) return;
  std::string* const files = pictures.ImageFiles.data() + 1;

  std::size_t common = files[0].size();
  for (int i = 1; i < n; ++i)
    common = FirstDifference(files[i].data(), files[0].data(), std::min(common, files[i].size()));

  std::vector<Slice> slices(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) slices[i] = SliceOf(files[i], common, static_cast<std::uint32_t>(i));
  struct Run {
    std::size_t begin, end, depth;
  };
  std::vector<Run> runs{{0, slices.size(), common}};
  while (!runs.empty()) {
    const Run run = runs.back();
    runs.pop_back();
    const auto first = slices.begin() + static_cast<std::ptrdiff_t>(run.begin);
    if (run.depth != common)
      for (auto it = first; it != slices.begin() + static_cast<std::ptrdiff_t>(run.end); ++it)
        *it = SliceOf(files[it->index], run.depth, it->index);
    std::sort(first, slices.begin() + static_cast<std::ptrdiff_t>(run.end));
    for (std::size_t i = run.begin; i < run.end;) {
      std::size_t j = i + 1;
      while (j < run.end && slices[j].chunk == slices[i].chunk && slices[j].tail == slices[i].tail) ++j;
      if (j - i > 1 && slices[i].tail > 8) runs.push_back({i, j, run.depth + 8});
      i = j;
    }
  }

  std::vector<std::string> sorted;
  sorted.reserve(slices.size());
  for (const Slice& slice : slices) sorted.push_back(std::move(files[slice.index]));
  std::move(sorted.begin(), sorted.end(), files);
}

}  // namespace vantor::catalogue
