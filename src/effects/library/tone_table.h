// A 256-entry table from luminance to a finished pixel (sepia, metallic): the colour filters that
// first reduce the picture to its brightness and then colour it.
#pragma once

#include <cstdint>

#include "effects/library/pixel_channels.h"

namespace vantor::gpx {

struct ToneTable {
  std::uint32_t pixel[256];

  std::uint32_t operator()(std::uint32_t p) const { return pixel[LuminanceOf(p)]; }
};

}  // namespace vantor::gpx
