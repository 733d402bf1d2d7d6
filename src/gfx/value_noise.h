// Smooth value noise for the painted artwork: the four lattice values around (x, y), blended
// with a smoothstep along each axis. The lattice is the caller's (how many hash bits, whether it
// repeats); the result stays within the range of its values.
#pragma once

#include <cmath>

namespace vantor::gfx {

template <typename Lattice>
double ValueNoise(double x, double y, Lattice&& at) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

}  // namespace vantor::gfx
