// The effect library's plain view of an image: 32-bit pixels in DIB order (B, G, R, unused),
// top row first, stride in pixels. The library reads and writes nothing outside width x height.
#pragma once

#include <cstdint>

namespace vantor::gpx {

struct GpxImage {
  std::uint32_t* pixels;
  int width;
  int height;
  int stride;
};

}  // namespace vantor::gpx
