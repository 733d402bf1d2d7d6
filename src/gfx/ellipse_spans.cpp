// Traces an ellipse's quadrant into row spans (see ellipse_spans.h); the other three quadrants are
// its mirror images.
#include "gfx/ellipse_spans.h"

#include <algorithm>
#include <cmath>

namespace vantor::gfx {

// The walk's error terms stay below about 32 a b max(a, b); keep that under 2^61.
bool EllipseSpans::CanTrace(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0 || width > kTracedRowLimit || height > kTracedRowLimit) return false;
  const double a = static_cast<double>(width), b = static_cast<double>(height);
  return a * b * std::max(a, b) <= std::ldexp(1.0, 56);
}

EllipseSpans::EllipseSpans(std::int64_t width, std::int64_t height)
    : width_(width), height_(height), traced_(CanTrace(width, height)) {
  if (!traced_) return;
  // A midpoint walk on 8(x^2 b^2 + y^2 a^2 - ...) in integers, from (a, height / 2) towards the
  // bottom of the box; a and b are the box's last column and row.
  const std::int64_t a = width - 1, b = height - 1;
  const std::int64_t aStep = 8 * a * a, bStep = 8 * b * b;
  std::int64_t dx = 4 * b * b * (1 - a), dy = 4 * a * a * (1 + b % 2);
  std::int64_t err = dx + dy + a * a * (b % 2);
  std::int64_t x = a, y = height / 2;
  lowerRight_.assign(static_cast<std::size_t>(height - height / 2), -1);
  while (x >= width / 2) {
    const std::int64_t e2 = 2 * err;
    const std::size_t row = static_cast<std::size_t>(y - height / 2);
    if (row < lowerRight_.size() && lowerRight_[row] < x) lowerRight_[row] = x;
    if (e2 >= dx) {
      --x;
      err += dx += bStep;
    }
    if (e2 <= dy) {
      ++y;
      err += dy += aStep;
    }
  }
}

Span EllipseSpans::Row(std::int64_t y) const {
  if (y < 0 || y >= height_ || width_ <= 0) return {};
  const std::int64_t lower = y >= height_ / 2 ? y : height_ - 1 - y;  // the mirror row in the lower half
  std::int64_t right = -1;
  if (traced_) {
    right = lowerRight_[static_cast<std::size_t>(lower - height_ / 2)];
  } else {
    const double ry = (height_ - 1) / 2.0, rx = (width_ - 1) / 2.0;
    const double v = ry > 0 ? (lower - ry) / ry : 0.0;
    const double half = v >= 1.0 ? 0.0 : rx * std::sqrt(1.0 - v * v);
    right = static_cast<std::int64_t>(std::floor(rx + half + 0.5));
  }
  if (right < (width_ - 1) / 2) return {};  // a row the walk never reached
  return {width_ - 1 - right, right};
}

}  // namespace vantor::gfx
