// The rows of a filled ellipse inscribed in a width x height box, as spans of box-relative
// columns. The quadrant is traced as GDI on DIB sections traces it (a midpoint walk from the
// middle row outwards that stops once it passes the middle column, so tall thin ellipses lose
// their tips). Boxes too large for that walk in 64 bits, or taller than kTracedRowLimit, use the
// real ellipse rounded to whole pixels instead.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor::gfx {

constexpr std::int64_t kTracedRowLimit = std::int64_t{1} << 22;

struct Span {
  std::int64_t left = 0, right = -1;  // inclusive; empty when right < left
  bool empty() const { return right < left; }
};

class EllipseSpans {
 public:
  EllipseSpans(std::int64_t width, std::int64_t height);
  // The span of row y (0 <= y < height; outside, an empty span).
  Span Row(std::int64_t y) const;
  // Whether the rows come from GDI's walk (else from the rounded real ellipse).
  bool traced() const { return traced_; }
  static bool CanTrace(std::int64_t width, std::int64_t height);

 private:
  std::int64_t width_, height_;
  bool traced_;
  std::vector<std::int64_t> lowerRight_;  // rightmost column of rows height/2, height/2 + 1, ...
};

}  // namespace vantor::gfx
