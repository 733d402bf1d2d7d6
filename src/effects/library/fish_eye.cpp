// Effects 6 and 11, convex and concave lens: inside the circle of radius R (half the smaller
// side) a point at r/R = t shows the source at R t^g, g = 2^(amount/128): g > 1 magnifies the
// centre, g < 1 shrinks it; the rim and everything outside stay. amount is held to +-256.
#include <cmath>

#include "effects/library/effect_library.h"
#include "effects/library/remap_cache.h"

namespace vantor::gpx {

std::int32_t GPX_FishEyeEx(GpxImage dst, GpxImage src, double amount, std::int32_t& status) {
  return GPX_FishEyeEx(dst, src, RowSpans{}, amount, status);
}

std::int32_t GPX_FishEyeEx(GpxImage dst, GpxImage src, const RowSpans& spans, double amount, std::int32_t& status) {
  double held = amount == amount ? amount : 0.0;
  held = held > 256.0 ? 256.0 : (held < -256.0 ? -256.0 : held);
  const double power = std::exp2(held / 128.0);
  return RunRemapEffect(dst, src, spans, status, RemapKind::kLens, power, 0.0,
                        [&](const RadialFrame& frame, int x, int y, double& sx, double& sy, double&) {
                          const double dx = x - frame.cx, dy = y - frame.cy;
                          const double r = std::sqrt(dx * dx + dy * dy);
                          if (r >= frame.radius || r == 0.0) return;
                          const double scale = std::pow(r / frame.radius, power - 1.0);
                          sx = frame.cx + dx * scale;
                          sy = frame.cy + dy * scale;
                        });
}

}  // namespace vantor::gpx
