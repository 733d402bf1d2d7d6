// The sixteen-effect filter library: every entry writes the filtered src into dst over the smaller
// extent of the two images. Returns 0 and sets status 0 on success; a bad image (null pixels,
// negative size, stride below width) returns and sets kGpxBadImage and leaves dst untouched.
// Nothing outside either image is read or written, nothing is allocated per call once a size has
// been seen, and the library keeps state between calls: single-threaded use only. The entries
// that take RowSpans write only those columns of dst, each pixel as the whole call gives it.
#pragma once

#include <cstdint>

#include "effects/library/gpx_image.h"
#include "effects/library/row_spans.h"

namespace vantor::gpx {

constexpr std::int32_t kGpxOk = 0;
constexpr std::int32_t kGpxBadImage = 1;

// a: half-waves of the chrome tone curve (4); p: its shift, 256 = half a wave; disc: 1 silver 2 gold 3 steel.
std::int32_t GPX_Metallic(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t p, std::int32_t disc,
                          std::int32_t& status);
// a, b: twist at the centre (b - a) x 6 degrees, easing to none at the rim; positive turns clockwise.
std::int32_t GPX_TwirlEx(GpxImage dst, GpxImage src, double a, double b, std::int32_t& status);
std::int32_t GPX_TwirlEx(GpxImage dst, GpxImage src, const RowSpans& spans, double a, double b, std::int32_t& status);
// depth: relief height, the gain on the mean lower-right minus upper-left luminance difference (2.55).
std::int32_t GPX_Emboss(GpxImage dst, GpxImage src, float depth, std::int32_t& status);
// a: gain on the Sobel strength (5); b: noise floor in steps of 4 levels (2); dark outlines on white.
std::int32_t GPX_FindEdges(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t b, std::int32_t& status);
// No arguments: the luminance Y drawn as (1.351, 1.203, 0.937) Y.
std::int32_t GPX_Sepia(GpxImage dst, GpxImage src, std::int32_t& status);
// amount: lens power 2^(amount/128): +128 convex (magnifies the centre), -128 concave (shrinks it), 0 none.
std::int32_t GPX_FishEyeEx(GpxImage dst, GpxImage src, double amount, std::int32_t& status);
std::int32_t GPX_FishEyeEx(GpxImage dst, GpxImage src, const RowSpans& spans, double amount, std::int32_t& status);
// blockSize: side of the square tiles in pixels (10); below 1 counts as 1.
std::int32_t GPX_Mosaic(GpxImage dst, GpxImage src, std::int32_t blockSize, std::int32_t& status);
// p: distance of the four blended diagonal copies, p/2 pixels on a 170-pixel disc (0 leaves the picture).
std::int32_t GPX_Fragment(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// p: threshold 0..255: channels v with 255 v >= 256 p are inverted (0 is the full negative, 255 none).
std::int32_t GPX_Invert(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// a: tube brightness gain in halves (5); b: glow radius in pixels of a 170-pixel disc (2).
std::int32_t GPX_Neon(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t b, std::int32_t& status);
// p: -100..100, p/125 of the way to white (p > 0) or black (p < 0): the extremes go 80 %.
std::int32_t GPX_Brightness(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// p: hue rotation about the grey axis in degrees (0..350 in use; any value, modulo 360).
std::int32_t GPX_Hue(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// p: noise strength 0..255: each channel moves by its own random amount within +-p/2.
std::int32_t GPX_ColorRandomize(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// a: ripple height in 1/16 pixel of a 170-pixel disc (caller: 4p); p: ripple phase in 1/8 wave (0..20).
std::int32_t GPX_CircularWavesEx(GpxImage dst, GpxImage src, std::int16_t a, std::int16_t p,
                                 std::int32_t& status);
std::int32_t GPX_CircularWavesEx(GpxImage dst, GpxImage src, const RowSpans& spans, std::int16_t a, std::int16_t p,
                                 std::int32_t& status);
// p: -100..100 mapped onto the grey amount 0..100 %: -100 keeps the colours, 100 is fully grey.
std::int32_t GPX_GrayScale(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);

}  // namespace vantor::gpx
