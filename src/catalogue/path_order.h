// The picture list's order on UTF-8 texts: ascending by UTF-16 code units. UTF-8 byte order is
// code point order; UTF-16 differs only where a supplementary character (lead byte F0..F4) meets
// one of U+E000..U+FFFF (lead EE or EF): its surrogates sort first. The first differing byte of
// two valid UTF-8 texts sits at the same place in both, so ranking the bytes there is enough;
// ill-formed bytes just compare by value.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vantor::catalogue {

// Byte order, except that F0..FF move between ED (U+D000..U+D7FF) and EE (U+E000..): a
// byte-to-byte bijection, so that bytes packed big-endian compare as one integer.
constexpr std::uint8_t Ranked(unsigned char b) {
  if (b <= 0xED) return b;
  if (b >= 0xF0) return static_cast<std::uint8_t>(0xEE + (b - 0xF0));
  return static_cast<std::uint8_t>(0xFE + (b - 0xEE));
}

// Index of the first byte where a and b differ within their first n bytes, or n. Paths and names
// share long beginnings, so this compares eight bytes at a time where the byte order allows it.
inline std::size_t FirstDifference(const char* a, const char* b, std::size_t n) {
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

// The byte order reversed (compilers turn this into one instruction).
constexpr std::uint64_t Reversed(std::uint64_t x) {
  x = ((x & 0x00FF00FF00FF00FFULL) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFULL);
  x = ((x & 0x0000FFFF0000FFFFULL) << 16) | ((x >> 16) & 0x0000FFFF0000FFFFULL);
  return (x << 32) | (x >> 32);
}

// Eight bytes (in memory order) ranked and packed big-endian. Below 0xEE a byte keeps its value,
// so eight bytes without a high bit (the usual ASCII run of a path) need no remapping.
inline std::uint64_t RankedChunk(const unsigned char* bytes) {
  std::uint64_t raw;
  std::memcpy(&raw, bytes, 8);
  if constexpr (std::endian::native == std::endian::little) {
    if ((raw & 0x8080808080808080ULL) == 0) return Reversed(raw);
  }
  std::uint64_t chunk = 0;
  for (int i = 0; i < 8; ++i) chunk = (chunk << 8) | Ranked(bytes[i]);
  return chunk;
}

constexpr std::size_t kRankedDigitSize = 16;

// The first sixteen bytes of a text (zeros past its end), ranked and packed: where two texts'
// digits differ, the texts compare as the digits do.
struct RankedDigit {
  std::uint64_t high;
  std::uint64_t low;
};

inline RankedDigit RankedDigitOf(const char* text, std::size_t size) {
  const auto* from = reinterpret_cast<const unsigned char*>(text);
  unsigned char padded[kRankedDigitSize];
  if (size < kRankedDigitSize) {
    std::memset(padded, 0, kRankedDigitSize);
    if (size > 0) std::memcpy(padded, from, size);
    from = padded;
  }
  return {RankedChunk(from), RankedChunk(from + 8)};
}

// True when `a` sorts before `b`; a text sorts before the longer texts it begins.
inline bool SortsBefore(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  const std::size_t i = FirstDifference(a.data(), b.data(), n);
  if (i == n) return a.size() < b.size();
  return Ranked(static_cast<unsigned char>(a[i])) < Ranked(static_cast<unsigned char>(b[i]));
}

}  // namespace vantor::catalogue
