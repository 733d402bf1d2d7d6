// Per-channel Sobel edge strength shared by the edge and neon effects: |gx| + |gy| over a
// bordered plane, divided by 8 so that a full black-to-white step gives 255. 16-bit results, so
// the compiler can work on eight pixels at a time.
#pragma once

#include <cstdint>

#include "effects/library/padded_planes.h"

namespace vantor::gpx {

// Strength of row y of plane c into out[0 .. width); planes need a border of at least 1.
inline void SobelRow(const PaddedPlanes& planes, int c, int y, std::int16_t* out) {
  const std::uint8_t* a = planes.Row(c, y - 1);
  const std::uint8_t* m = planes.Row(c, y);
  const std::uint8_t* b = planes.Row(c, y + 1);
  for (int x = 0; x < planes.width; ++x) {
    const int gx = (a[x + 1] + 2 * m[x + 1] + b[x + 1]) - (a[x - 1] + 2 * m[x - 1] + b[x - 1]);
    const int gy = (b[x - 1] + 2 * b[x] + b[x + 1]) - (a[x - 1] + 2 * a[x] + a[x + 1]);
    out[x] = static_cast<std::int16_t>(((gx < 0 ? -gx : gx) + (gy < 0 ? -gy : gy)) >> 3);
  }
}

}  // namespace vantor::gpx
