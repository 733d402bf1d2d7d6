#include "catalogue/unused_pictures.h"

namespace vantor::catalogue {
namespace {

// Set bits of a word, by halves, nibbles and bytes: the plain x86-64 the program is built for has
// no instruction for it, and a call into the runtime per word costs more.
int CountBits(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// For each byte, the place of its k-th set bit (k = 1..8; 8 where it has fewer).
struct ByteSelect {
  std::uint8_t at[256][8];
  constexpr ByteSelect() : at{} {
    for (int byte = 0; byte < 256; ++byte) {
      int k = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit)) at[byte][k++] = static_cast<std::uint8_t>(bit);
      for (; k < 8; ++k) at[byte][k] = 8;
    }
  }
};
constexpr ByteSelect kByteSelect;

// The place of the k-th set bit of `x` (1 <= k <= its set bits): whole bytes skipped by their
// counts, then the byte's own.
int KthBit(std::uint64_t x, int k) {
  int at = 0;
  for (int n = CountBits(x & 0xFF); n < k; n = CountBits(x & 0xFF)) {
    k -= n;
    x >>= 8;
    at += 8;
  }
  return at + kByteSelect.at[x & 0xFF][k - 1];
}

}  // namespace

UnusedPictures::UnusedPictures(int count) {
  const std::size_t n = static_cast<std::size_t>(count > 0 ? count : 0);
  const std::size_t blocks = (n + kBlockBits - 1) / kBlockBits;
  bits_.assign(blocks * kWords, 0);
  for (std::size_t w = 0; w < n / 64; ++w) bits_[w] = ~std::uint64_t{0};
  if (n % 64 != 0) bits_[n / 64] = (std::uint64_t{1} << (n % 64)) - 1;
  blocks_.assign(blocks, 0);
  groups_.assign((blocks + kFan - 1) / kFan, 0);
  bands_.assign((groups_.size() + kFan - 1) / kFan, 0);
  for (std::size_t b = 0; b < blocks; ++b) {
    int inBlock = 0;
    for (int w = 0; w < kWords; ++w) inBlock += CountBits(bits_[b * kWords + static_cast<std::size_t>(w)]);
    blocks_[b] = static_cast<std::uint16_t>(inBlock);
    groups_[b / kFan] += inBlock;
    bands_[b / (kFan * kFan)] += inBlock;
  }
}

int UnusedPictures::TakeKth(int k) {
  if (k < 1) return 0;
  std::size_t band = 0;
  while (band < bands_.size() && bands_[band] < k) k -= bands_[band++];
  if (band == bands_.size()) return 0;  // fewer unused than k
  std::size_t group = band * kFan;
  while (groups_[group] < k) k -= groups_[group++];
  std::size_t block = group * kFan;
  while (blocks_[block] < k) k -= blocks_[block++];
  std::size_t word = block * kWords;
  for (int here = CountBits(bits_[word]); here < k; here = CountBits(bits_[word])) {
    k -= here;
    ++word;
  }
  const int bit = KthBit(bits_[word], k);
  bits_[word] &= ~(std::uint64_t{1} << bit);
  --blocks_[block];
  --groups_[group];
  --bands_[band];
  return static_cast<int>(word * 64) + bit + 1;
}

}  // namespace vantor::catalogue
