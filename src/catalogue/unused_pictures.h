// The pictures not yet placed in a random cycle: one bit each, and running counts of the unused
// ones over the blocks of 256 pictures in each group of 16 blocks, over the groups of 16 blocks in
// each band of 16 groups, and over the bands. The k-th unused picture is found by comparing k with
// the bands' running counts, then that band's groups', that group's blocks' and a block's four
// words; marking it used changes one bit and the running counts from its part on. For a million
// pictures that is a few dozen compares and subtractions, side by side, in memory that stays in
// the first-level cache, where a tree takes a dozen dependent steps and as many updates.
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
  std::vector<std::uint16_t> blocks_;  // unused pictures in a group's blocks up to each
  std::vector<std::int32_t> groups_;   // unused pictures in a band's groups up to each
  std::vector<std::int32_t> bands_;    // unused pictures in the bands up to each
};

}  // namespace vantor::catalogue
