// Pixel packing for the library's 0x00RRGGBB words (B, G, R, unused in memory). Every pixel the
// library writes has its unused byte 0.
#pragma once

#include <cstdint>

namespace vantor::gpx {

constexpr int RedOf(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFFu); }
constexpr int GreenOf(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFFu); }
constexpr int BlueOf(std::uint32_t p) { return static_cast<int>(p & 0xFFu); }

constexpr std::uint32_t PackRgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

constexpr int ClampChannel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Rec. 601 weights in 1/256 (77 + 150 + 29 = 256), so white stays 255.
constexpr int LuminanceOf(std::uint32_t p) {
  return (77 * RedOf(p) + 150 * GreenOf(p) + 29 * BlueOf(p) + 128) >> 8;
}

}  // namespace vantor::gpx
