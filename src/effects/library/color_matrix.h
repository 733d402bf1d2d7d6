// A 3 x 3 colour matrix in fixed point (1/1024) applied to (R, G, B) with rounding and clamping
// to 0..255: the colour filters whose channels mix (hue rotation).
#pragma once

#include <cmath>
#include <cstdint>

#include "effects/library/pixel_channels.h"

namespace vantor::gpx {

struct ColorMatrix {
  // m[row][column]; row 0 gives red, column 0 reads red.
  std::int32_t m[3][3];

  static ColorMatrix FromReal(const double (&real)[3][3]) {
    ColorMatrix matrix{};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        matrix.m[r][c] = static_cast<std::int32_t>(std::lround(real[r][c] * 1024.0));
    return matrix;
  }

  std::uint32_t operator()(std::uint32_t p) const {
    const int r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
    const int outR = (m[0][0] * r + m[0][1] * g + m[0][2] * b + 512) >> 10;
    const int outG = (m[1][0] * r + m[1][1] * g + m[1][2] * b + 512) >> 10;
    const int outB = (m[2][0] * r + m[2][1] * g + m[2][2] * b + 512) >> 10;
    return PackRgb(ClampChannel(outR), ClampChannel(outG), ClampChannel(outB));
  }
};

}  // namespace vantor::gpx
