// Effect 15, circular waves: rings of ripples from the centre, each point pushed along its radius
// by a sine of the distance (wavelength R/4, R half the smaller side) whose height is a/16 pixels
// on a 170-pixel disc (scaled with the size) and whose phase moves on by p/8 of a wave.
// The ripples calm down over the outer sixth of R and stop at the rim; their slopes are shaded
// up to 30 % darker at full height (a = 80), more for a larger a.
#include <cmath>

#include "effects/library/effect_library.h"
#include "effects/library/remap_cache.h"

namespace vantor::gpx {

std::int32_t GPX_CircularWavesEx(GpxImage dst, GpxImage src, std::int16_t a, std::int16_t p,
                                 std::int32_t& status) {
  return GPX_CircularWavesEx(dst, src, RowSpans{}, a, p, status);
}

std::int32_t GPX_CircularWavesEx(GpxImage dst, GpxImage src, const RowSpans& spans, std::int16_t a, std::int16_t p,
                                 std::int32_t& status) {
  const double twoPi = 2.0 * 3.14159265358979323846;
  const double phase = twoPi * p / 8.0;
  const double heightShare = a / 80.0;  // of the height at the caller's top, a = 80
  constexpr double kShadow = 0.3;
  return RunRemapEffect(dst, src, spans, status, RemapKind::kWaves, a, p,
                        [&](const RadialFrame& frame, int x, int y, double& sx, double& sy, double& shade) {
                          const double height = a / 16.0 * (frame.radius / 85.0),
                                       wavelength = frame.radius / 4.0;
                          const double dx = x - frame.cx, dy = y - frame.cy;
                          const double r = std::sqrt(dx * dx + dy * dy);
                          if (r >= frame.radius || r == 0.0) return;
                          const double calm = std::fmin(1.0, (frame.radius - r) / (frame.radius / 6.0));
                          const double wave = twoPi * r / wavelength - phase;
                          const double push = height * calm * std::sin(wave);
                          // The outer slope of each crest lies in shadow, deeper as the ripples grow, which
                          // is what makes the rings read as water.
                          shade = 1.0 - kShadow * heightShare * calm * 0.5 * (1.0 + std::cos(wave));
                          const double scale = (r + push) / r;
                          sx = frame.cx + dx * scale;
                          sy = frame.cy + dy * scale;
                        });
}

}  // namespace vantor::gpx
