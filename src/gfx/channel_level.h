// A colour channel from a level the painted artwork computed in floating point: rounded to the
// nearest whole level (halves away from zero) and held to 0..255.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantor::gfx {

inline std::uint8_t ChannelFromLevel(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace vantor::gfx
