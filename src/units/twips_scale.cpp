// Conversions between twips and pixels; see twips_scale.h for the rounding rules.
#include "units/twips_scale.h"

namespace vantor::units {

TwipsScale TwipsScale::ForDpi(int dpiX, int dpiY) {
  return TwipsScale{dpiX >= 1 ? dpiX : 96, dpiY >= 1 ? dpiY : 96};
}

int TwipsScale::RoundedPixelsX(Twips t) const { return static_cast<int>(DivideRoundingHalfEven(t * dpiX, 1440)); }
int TwipsScale::RoundedPixelsY(Twips t) const { return static_cast<int>(DivideRoundingHalfEven(t * dpiY, 1440)); }
Twips TwipsScale::TwipsX(int px) const { return DivideRoundingHalfEven(Twips{px} * 1440, dpiX); }
Twips TwipsScale::TwipsY(int px) const { return DivideRoundingHalfEven(Twips{px} * 1440, dpiY); }

}  // namespace vantor::units
