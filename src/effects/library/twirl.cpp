// Effect 2, swirl: turns the picture about its centre by (b - a) * 6 degrees at the centre,
// easing off as (1 - r/R)^2 to nothing at the rim R (half the smaller side); positive turns
// clockwise on screen. The twist is held to +-3600 degrees; a NaN argument counts as 0.
#include <cmath>

#include "effects/library/effect_library.h"
#include "effects/library/remap_cache.h"

namespace vantor::gpx {
namespace {

double TwistDegrees(double a, double b) {
  double twist = (b - a) * 6.0;
  if (!(twist == twist)) twist = 0.0;
  return twist > 3600.0 ? 3600.0 : (twist < -3600.0 ? -3600.0 : twist);
}

}  // namespace

std::int32_t GPX_TwirlEx(GpxImage dst, GpxImage src, double a, double b, std::int32_t& status) {
  return GPX_TwirlEx(dst, src, RowSpans{}, a, b, status);
}

std::int32_t GPX_TwirlEx(GpxImage dst, GpxImage src, const RowSpans& spans, double a, double b, std::int32_t& status) {
  const double twist = TwistDegrees(a, b) * 3.14159265358979323846 / 180.0;
  return RunRemapEffect(dst, src, spans, status, RemapKind::kSwirl, twist, 0.0,
                        [&](const RadialFrame& frame, int x, int y, double& sx, double& sy, double&) {
                          const double dx = x - frame.cx, dy = y - frame.cy;
                          const double r = std::sqrt(dx * dx + dy * dy);
                          if (r >= frame.radius) return;
                          const double ease = 1.0 - r / frame.radius;
                          // The source lies back along the turn: rotate by -angle (y points down, so +angle
                          // is clockwise).
                          const double angle = twist * ease * ease;
                          const double c = std::cos(angle), s = std::sin(angle);
                          sx = frame.cx + dx * c + dy * s;
                          sy = frame.cy - dx * s + dy * c;
                        });
}

}  // namespace vantor::gpx
