// Effect 13, colour shift: rotates every colour by p degrees about the grey axis with the
// luminance-keeping hue-rotation matrix; greys stay grey, p is taken modulo 360.
#include <cmath>

#include "effects/library/color_matrix.h"
#include "effects/library/effect_library.h"
#include "effects/library/pixel_filter_loop.h"

namespace vantor::gpx {

namespace {
ColorMatrix HueRotationMatrix(std::int32_t degrees) {
  const double radians = static_cast<double>(degrees % 360) * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double real[3][3] = {
      {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
      {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
      {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072}};
  return ColorMatrix::FromReal(real);
}
}  // namespace

std::int32_t GPX_Hue(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  return RunPixelFilter(dst, src, status, HueRotationMatrix(p));
}

}  // namespace vantor::gpx
