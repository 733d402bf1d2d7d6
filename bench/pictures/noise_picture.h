// A picture of random colours, the same at every run: the benchmarks' stand-in for a photo that
// no reduction or colour table can take a short cut through.
#pragma once

#include <random>

#include "gfx/surface.h"

namespace vantor::bench {

inline gfx::Surface NoisePicture(int w, int h) {
  gfx::Surface s(w, h);
  std::mt19937 random(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.at(x, y) = random() & 0x00FFFFFFu;
  return s;
}

}  // namespace vantor::bench
