// The small geometry behind the disc collisions: Pi in single precision, angle conversions, the
// rounded distance and the bearing clockwise from straight up. Coordinates are 32-bit; a
// coordinate difference beyond 32 bits gives no distance and a bearing of 0.
#pragma once

#include <cstdint>
#include <optional>

#include "units/rounding.h"

namespace vantor::effects {

// Sets the shared Pi to 4 x arctan(1) stored in single precision (3.1415927). The value is
// already in place before the first call, so nothing depends on the order of start-up.
void InitPi();

double RadToDeg(double a);  // a x 180 / Pi
double DegToRad(double a);  // a / 180 x Pi

// sqrt(dx^2 + dy^2) rounded halves to even; nothing when a difference or the result leaves the
// 32-bit range.
std::optional<std::int32_t> TryDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// Direction from point 1 to point 2 in degrees, 0 up (towards smaller y), 90 right, 180 down,
// 270 left, always in [0, 360). Coinciding points give 180.
double Bearing(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

}  // namespace vantor::effects
