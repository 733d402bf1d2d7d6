// Twips (1/1440 inch) against screen pixels at the screen's real density. At 96 dpi this is the
// familiar 15 twips to the pixel; at other densities the factor need not be whole (7.5 at 192 dpi),
// so conversions go through the dots per inch instead of a rounded factor. 64-bit throughout:
// twips of a 4K screen pass 32767, and products of two twips values pass 2^31.
#pragma once

#include <cstdint>

#include "units/rounding.h"

namespace vantor::units {

using Twips = std::int64_t;

struct TwipsScale {
  int dpiX = 96;
  int dpiY = 96;

  static TwipsScale ForDpi(int dpiX, int dpiY);  // densities below 1 count as 96

  // twips \ TwipsPerPixel: truncated toward zero.
  int PixelsX(Twips t) const { return static_cast<int>(t * dpiX / 1440); }
  int PixelsY(Twips t) const { return static_cast<int>(t * dpiY / 1440); }
  // twips / TwipsPerPixel rounded to the nearest pixel, halves to even.
  int RoundedPixelsX(Twips t) const;
  int RoundedPixelsY(Twips t) const;
  // A size in pixels as twips, rounded to the nearest twip (exact at 96 dpi).
  Twips TwipsX(int px) const;
  Twips TwipsY(int px) const;
  // Twips per pixel not rounded to whole numbers, for motion in floating point (7.5 at 192 dpi,
  // so a disc of 2550 twips is drawn at exactly its size there).
  double ExactTwipsPerPixelX() const { return 1440.0 / dpiX; }
  double ExactTwipsPerPixelY() const { return 1440.0 / dpiY; }
};

}  // namespace vantor::units
