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

// The place of the k-th set bit of `x` (1 <= k <= its set bits), without a loop: each byte's
// count, their running sums in the bytes of one word (each at most 64, so below the top bit), the
// bytes whose sum falls short of k flagged by a subtraction that borrows nowhere else, then the
// byte's own bit from the table.
int KthBit(std::uint64_t x, int k) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kTops = 0x8080808080808080ULL;
  std::uint64_t counts = x - ((x >> 1) & 0x5555555555555555ULL);
  counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
  counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  const std::uint64_t sums = counts * kOnes;  // byte i: the set bits of bytes 0..i
  const std::uint64_t reached = ((sums | kTops) - kOnes * static_cast<std::uint64_t>(k)) & kTops;
  const int byte = 8 - static_cast<int>(((reached >> 7) * kOnes) >> 56);  // bytes short of k
  const int before = static_cast<int>(((sums << 8) >> (8 * byte)) & 0xFF);
  return 8 * byte + kByteSelect.at[(x >> (8 * byte)) & 0xFF][k - before - 1];
}

// In `sums`, running counts (each entry: the unused pictures of its part and of the parts before
// it, so they never fall), the first part whose running count reaches `k`; `k` becomes the rank
// within that part, and the picture is taken off the running counts from that part on, which are
// those that reach the old `k`. Compares and subtractions that wait on no branch and not on one
// another, so the compiler does a fan's worth side by side (a draw is random: a loop stopping at
// the part would mispredict). `k` fits a Sum: it is at most the fan's whole count.
template <typename Sum>
std::size_t TakeFromRunningCounts(Sum* sums, std::size_t n, int& k) {
  const auto wanted = static_cast<Sum>(k);
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i) at += static_cast<std::size_t>(sums[i] < wanted);
  for (std::size_t i = 0; i < n; ++i) sums[i] = static_cast<Sum>(sums[i] - (sums[i] >= wanted ? 1 : 0));
  k -= at == 0 ? 0 : static_cast<int>(sums[at - 1]);  // below `wanted`, so not taken off
  return at;
}

}  // namespace

UnusedPictures::UnusedPictures(int count) {
  const std::size_t n = static_cast<std::size_t>(count > 0 ? count : 0);
  const std::size_t blocks = (n + kBlockBits - 1) / kBlockBits;
  bits_.assign(blocks * kWords, 0);
  for (std::size_t w = 0; w < n / 64; ++w) bits_[w] = ~std::uint64_t{0};
  if (n % 64 != 0) bits_[n / 64] = (std::uint64_t{1} << (n % 64)) - 1;
  // Each level padded to whole fans of the level above; a pad part's running count is its
  // fan's whole count, so it is never the part reached.
  const std::size_t groups = (blocks + kFan - 1) / kFan, bands = (groups + kFan - 1) / kFan;
  blocks_.assign(groups * kFan, 0);
  groups_.assign(bands * kFan, 0);
  bands_.assign(bands, 0);
  for (std::size_t b = 0; b < blocks; ++b) {
    int inBlock = 0;
    for (int w = 0; w < kWords; ++w) inBlock += CountBits(bits_[b * kWords + static_cast<std::size_t>(w)]);
    blocks_[b] = static_cast<std::uint16_t>(inBlock);
    groups_[b / kFan] += inBlock;
    bands_[b / (kFan * kFan)] += inBlock;
  }
  // Counts into running counts: within each fan for blocks and groups, over all for bands.
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (i % kFan != 0) blocks_[i] = static_cast<std::uint16_t>(blocks_[i] + blocks_[i - 1]);
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (i % kFan != 0) groups_[i] += groups_[i - 1];
  for (std::size_t i = 1; i < bands_.size(); ++i) bands_[i] += bands_[i - 1];
}

int UnusedPictures::TakeKth(int k) {
  if (k < 1 || bands_.empty() || k > bands_.back()) return 0;
  const std::size_t band = TakeFromRunningCounts(bands_.data(), bands_.size(), k);
  const std::size_t group = band * kFan + TakeFromRunningCounts(groups_.data() + band * kFan, kFan, k);
  const std::size_t block = group * kFan + TakeFromRunningCounts(blocks_.data() + group * kFan, kFan, k);
  // The block's words as running counts too, the word reached found the same way.
  const std::uint64_t* const words = bits_.data() + block * kWords;
  int sums[kWords];
  for (int w = 0, sum = 0; w < kWords; ++w) sums[w] = sum += CountBits(words[w]);
  const std::size_t word = block * kWords + TakeFromRunningCounts(sums, kWords, k);
  const int bit = KthBit(bits_[word], k);
  bits_[word] &= ~(std::uint64_t{1} << bit);
  return static_cast<int>(word * 64) + bit + 1;
}

}  // namespace vantor::catalogue
