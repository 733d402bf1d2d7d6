// Geometry helpers of the disc motion. Pi is kept in single precision on purpose: the bearings
// are computed with that value, so a quarter turn is 90 degrees exactly.
#include "effects/disc_geometry.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace vantor::effects {
namespace {

float g_pi = static_cast<float>(4.0 * std::atan(1.0));

bool FitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void InitPi() { g_pi = static_cast<float>(4.0 * std::atan(1.0)); }

double RadToDeg(double a) { return a * 180.0 / static_cast<double>(g_pi); }
double DegToRad(double a) { return a / 180.0 * static_cast<double>(g_pi); }

std::optional<std::int32_t> TryDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int64_t dx = std::llabs(std::int64_t{x2} - x1);
  const std::int64_t dy = std::llabs(std::int64_t{y1} - y2);
  if (!FitsInt32(dx) || !FitsInt32(dy)) return std::nullopt;
  const double dxd = static_cast<double>(dx), dyd = static_cast<double>(dy);
  return units::RoundHalfEvenToInt32(std::sqrt(dxd * dxd + dyd * dyd));
}

double Bearing(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  if (!FitsInt32(dx) || !FitsInt32(dy)) return 0.0;
  const double pi = static_cast<double>(g_pi);
  double a = 0.0;
  if (dy == 0) {
    a = dx < 0 ? 3.0 * pi / 2.0 : dx > 0 ? pi / 2.0 : 0.0;
  } else {
    a = std::atan(static_cast<double>(dx) / static_cast<double>(dy));
    if (dy < 0) a += pi;
  }
  double result = 180.0 - RadToDeg(a);
  if (result < 0.0) result += 360.0;
  // A tiny negative angle plus 360 can round up to 360 itself; that direction is straight up.
  if (result >= 360.0) result -= 360.0;
  return result;
}

}  // namespace vantor::effects
