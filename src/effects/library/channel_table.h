// A 256-entry table applied to each of the three channels alike (invert, brightness): the colour
// filters whose channels do not mix.
#pragma once

#include <cstdint>

#include "effects/library/pixel_channels.h"

namespace vantor::gpx {

struct ChannelTable {
  std::uint8_t value[256];

  std::uint32_t operator()(std::uint32_t p) const {
    return PackRgb(value[RedOf(p)], value[GreenOf(p)], value[BlueOf(p)]);
  }
};

}  // namespace vantor::gpx
