// Fenwick tree over the unused flags; the k-th unused picture is found by descending powers of two.
#include "catalogue/unused_pictures.h"

namespace vantor::catalogue {

UnusedPictures::UnusedPictures(int count) : tree_(static_cast<std::size_t>(count > 0 ? count : 0) + 1, 0) {
  const int n = static_cast<int>(tree_.size()) - 1;
  // Every leaf holds 1; a node covers lowbit(i) leaves, which builds the tree in O(n).
  for (int i = 1; i <= n; ++i) tree_[i] = i & -i;
  highestPowerOfTwo_ = 1;
  while (highestPowerOfTwo_ * 2 <= n) highestPowerOfTwo_ *= 2;
}

int UnusedPictures::TakeKth(int k) {
  const int n = static_cast<int>(tree_.size()) - 1;
  if (n == 0) return 0;
  int position = 0;
  for (int step = highestPowerOfTwo_; step > 0; step /= 2) {
    const int next = position + step;
    if (next <= n && tree_[next] < k) {
      position = next;
      k -= tree_[next];
    }
  }
  const int picture = position + 1;
  if (picture > n) return 0;
  for (int i = picture; i <= n; i += i & -i) --tree_[i];
  return picture;
}

}  // namespace vantor::catalogue
