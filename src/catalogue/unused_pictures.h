// The pictures not yet placed in a random cycle, as a Fenwick tree of 0/1 flags: finding the k-th
// unused picture and marking it used both take O(log n).
#pragma once

#include <vector>

namespace vantor::catalogue {

class UnusedPictures {
 public:
  explicit UnusedPictures(int count);  // pictures 1..count, all unused
  // The picture number of the k-th unused picture (1-based k, 1 <= k <= unused count), marked used.
  int TakeKth(int k);

 private:
  std::vector<int> tree_;  // tree_[i]: unused pictures in (i - lowbit(i), i]
  int highestPowerOfTwo_ = 0;
};

}  // namespace vantor::catalogue
