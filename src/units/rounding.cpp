// Rounding halves to even; see rounding.h.
#include "units/rounding.h"

#include <cmath>
#include <limits>

namespace vantor::units {

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double lower = std::floor(v);
  const double frac = v - lower;  // exact: v and its floor share their leading bits
  if (frac > 0.5 || (frac == 0.5 && std::fmod(lower, 2.0) != 0.0)) return lower + 1.0;
  return lower;
}

std::optional<std::int32_t> RoundHalfEvenToInt32(double v) {
  const double r = RoundHalfEven(v);
  if (!(r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        r <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::int64_t DivideRoundingHalfEven(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) return 0;
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  std::int64_t q = numerator / denominator;
  std::int64_t r = numerator % denominator;  // same sign as the numerator
  if (r < 0) {
    --q;
    r += denominator;
  }
  // Now numerator = q * denominator + r with 0 <= r < denominator.
  if (2 * r > denominator || (2 * r == denominator && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace vantor::units
