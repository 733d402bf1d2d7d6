// Areas are unsigned 64-bit (a box may span the whole int range both ways: (2^32 - 1)^2 fits),
// sums saturate.
#include "saver/present_batch.h"

#include <algorithm>
#include <cstdint>

namespace vantor::saver {
namespace {

std::uint64_t Area(const gfx::Rect& r) {
  if (r.IsEmpty()) return 0;
  return static_cast<std::uint64_t>(std::int64_t{r.right} - r.left) * static_cast<std::uint64_t>(std::int64_t{r.bottom} - r.top);
}

std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

gfx::Rect Around(const gfx::Rect& a, const gfx::Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

bool PresentBatch::Admits(const gfx::Rect& next) const {
  if (next.IsEmpty() || empty()) return true;
  return Area(Around(box_, next)) <= SaturatingSum(pixels_, Area(next));
}

void PresentBatch::Add(const gfx::Rect& r) {
  if (r.IsEmpty()) return;
  box_ = empty() ? r : Around(box_, r);
  pixels_ = SaturatingSum(pixels_, Area(r));
}

}  // namespace vantor::saver
