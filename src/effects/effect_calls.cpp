// One line per effect: the library entry and the argument list it is called with. The return
// value and the status are not used; the library leaves dst alone when it cannot work.
#include "effects/effect_calls.h"

#include "effects/effect_catalogue.h"
#include "effects/library/effect_library.h"

namespace vantor::effects {
namespace {

using gpx::GpxImage;
using Call = void (*)(GpxImage dst, GpxImage src, std::int16_t p, std::int32_t disc);

// The lens entry takes 8 bytes, int32 0 followed by single +-3.5, which read as a double are +-128.
constexpr double kConvexLens = 128.0;
constexpr double kConcaveLens = -128.0;

std::int32_t status = 0;  // written by the library, never read

constexpr Call kCalls[kEffectCount + 1] = {
    nullptr,
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t disc) { gpx::GPX_Metallic(d, s, 4, p, disc, status); },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) { gpx::GPX_TwirlEx(d, s, -static_cast<double>(p), static_cast<double>(p), status); },
    [](GpxImage d, GpxImage s, std::int16_t, std::int32_t) { gpx::GPX_Emboss(d, s, 2.55f, status); },
    [](GpxImage d, GpxImage s, std::int16_t, std::int32_t) { gpx::GPX_FindEdges(d, s, 5, 2, status); },
    [](GpxImage d, GpxImage s, std::int16_t, std::int32_t) { gpx::GPX_Sepia(d, s, status); },
    [](GpxImage d, GpxImage s, std::int16_t, std::int32_t) { gpx::GPX_FishEyeEx(d, s, kConvexLens, status); },
    [](GpxImage d, GpxImage s, std::int16_t, std::int32_t) { gpx::GPX_Mosaic(d, s, 10, status); },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) { gpx::GPX_Fragment(d, s, p, status); },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) { gpx::GPX_Invert(d, s, p, status); },
    [](GpxImage d, GpxImage s, std::int16_t, std::int32_t) { gpx::GPX_Neon(d, s, 5, 2, status); },
    [](GpxImage d, GpxImage s, std::int16_t, std::int32_t) { gpx::GPX_FishEyeEx(d, s, kConcaveLens, status); },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) { gpx::GPX_Brightness(d, s, p, status); },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) { gpx::GPX_Hue(d, s, p, status); },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) { gpx::GPX_ColorRandomize(d, s, p, status); },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) {
      // 4p wraps to 16 bits as the argument type demands; p stays within 0..20 here.
      gpx::GPX_CircularWavesEx(d, s, static_cast<std::int16_t>(4 * p), p, status);
    },
    [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t) { gpx::GPX_GrayScale(d, s, p, status); },
};

}  // namespace

gpx::GpxImage GpxImageOf(gfx::Surface& surface) {
  if (surface.empty()) return {nullptr, 0, 0, 0};
  return {surface.row(0), surface.width(), surface.height(), surface.stride()};
}

bool CallEffect(int effect, gpx::GpxImage dst, gpx::GpxImage src, std::int16_t p, std::int32_t discNumber) {
  if (effect < 1 || effect > kEffectCount) return false;
  kCalls[effect](dst, src, p, discNumber);
  return true;
}

}  // namespace vantor::effects
