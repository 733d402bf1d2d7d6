// Conversions between twips and pixels; see twips_scale.h for the rounding rules.
#include "units/twips_scale.h"

namespace vantor::units {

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

TwipsScale TwipsScale::ForDpi(int dpiX, int dpiY) {
  return TwipsScale{dpiX >= 1 ? dpiX : 96, dpiY >= 1 ? dpiY : 96};
}

int TwipsScale::RoundedPixelsX(Twips t) const { return static_cast<int>(DivideRoundingHalfEven(t * dpiX, 1440)); }
int TwipsScale::RoundedPixelsY(Twips t) const { return static_cast<int>(DivideRoundingHalfEven(t * dpiY, 1440)); }
Twips TwipsScale::TwipsX(int px) const { return DivideRoundingHalfEven(Twips{px} * 1440, dpiX); }
Twips TwipsScale::TwipsY(int px) const { return DivideRoundingHalfEven(Twips{px} * 1440, dpiY); }
int TwipsScale::TwipsPerPixelX() const { return static_cast<int>(DivideRoundingHalfEven(1440, dpiX)); }
int TwipsScale::TwipsPerPixelY() const { return static_cast<int>(DivideRoundingHalfEven(1440, dpiY)); }

}  // namespace vantor::units
