// Effect 14, noise: each channel moves by its own random amount in [-p/2, p/2) (p held to
// 0..255). The generator's state lives here and runs on between calls, so the noise flickers.
#include <algorithm>

#include "effects/library/effect_library.h"
#include "effects/library/pixel_channels.h"
#include "effects/library/pixel_filter_loop.h"

namespace vantor::gpx {
namespace {

std::uint32_t noise_state = 0x9E3779B9u;  // any non-zero start

}  // namespace

std::int32_t GPX_ColorRandomize(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  const int strength = std::clamp(p, 0, 255);
  std::uint32_t state = noise_state;
  const std::int32_t result = RunPixelFilter(dst, src, status, [strength, &state](std::uint32_t px) {
    // xorshift32: cheap, and its low 24 bits give three independent bytes.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const int r = RedOf(px) + (((static_cast<int>(state >> 16) & 0xFF) - 128) * strength >> 8);
    const int g = GreenOf(px) + (((static_cast<int>(state >> 8) & 0xFF) - 128) * strength >> 8);
    const int b = BlueOf(px) + (((static_cast<int>(state) & 0xFF) - 128) * strength >> 8);
    return PackRgb(ClampChannel(r), ClampChannel(g), ClampChannel(b));
  });
  noise_state = state;
  return result;
}

}  // namespace vantor::gpx
