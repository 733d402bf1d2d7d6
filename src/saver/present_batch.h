// Which changed rectangles reach the screen in one push. Under Wine a window's drawing goes to the
// X server as the box around everything drawn since the last flush, and each flush costs a
// request and a wake of the server: rectangles share a flush while that box holds no more pixels
// than pushing them one by one would (overlapping or abutting disc squares), and no longer.
#pragma once

#include <cstdint>

#include "gfx/raster_ops.h"

namespace vantor::saver {

class PresentBatch {
 public:
  bool empty() const { return pixels_ == 0; }
  // True when `next` may join the batch: the box around both holds no more pixels than the
  // batch's rectangles and `next` pushed apart. An empty rectangle joins any batch.
  bool Admits(const gfx::Rect& next) const;
  void Add(const gfx::Rect& r);
  void Clear() { *this = {}; }

 private:
  gfx::Rect box_;
  std::uint64_t pixels_ = 0;  // the sum of the rectangles' areas (overlaps counted twice, as separate pushes send them)
};

}  // namespace vantor::saver
