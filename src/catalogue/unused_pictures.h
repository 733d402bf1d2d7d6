// The pictures not yet placed in a random cycle: one bit each, and how many are unused in each
// block of 256 pictures, in each group of 16 blocks and in each band of 16 groups. The k-th unused
// picture is found by walking the bands' counts, then that band's groups', that group's blocks'
// and a block's four words; marking it used changes one bit and three counts. For a million
// pictures that is a few dozen additions in memory that stays in the first-level cache, where a
// tree takes a dozen dependent steps and as many updates.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor::catalogue {

class UnusedPictures {
 public:
  explicit UnusedPictures(int count);  // pictures 1..count, all unused
  // The picture number of the k-th unused picture (1-based k, 1 <= k <= unused count), marked
  // used; 0 when there is no such picture.
  int TakeKth(int k);

 private:
  static constexpr int kBlockBits = 256;
  static constexpr int kWords = kBlockBits / 64;
  static constexpr int kFan = 16;        // blocks in a group, groups in a band
  std::vector<std::uint64_t> bits_;    // bit i: picture i + 1 unused
  std::vector<std::uint16_t> blocks_;  // unused pictures in each block
  std::vector<std::int32_t> groups_;   // unused pictures in each group of blocks
  std::vector<std::int32_t> bands_;    // unused pictures in each band of groups
};

}  // namespace vantor::catalogue
