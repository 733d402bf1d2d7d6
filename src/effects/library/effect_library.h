// The sixteen-effect filter library: every entry writes the filtered src into dst over the smaller
// extent of the two images. Returns 0 and sets status 0 on success; a bad image (null pixels,
// negative size, stride below width) returns and sets kGpxBadImage and leaves dst untouched.
// Nothing outside either image is read or written, nothing is allocated per call once a size has
// been seen, and the library keeps state between calls: single-threaded use only.
#pragma once

#include <cstdint>

#include "effects/library/gpx_image.h"

namespace vantor::gpx {

constexpr std::int32_t kGpxOk = 0;
constexpr std::int32_t kGpxBadImage = 1;

// a: half-waves of the chrome tone curve over the grey range (4); p: shift of the curve, 256 =
// half a wave, so 0..255 runs from the curve towards its negative;
// disc: the metal's tint, 1 silver, 2 gold, 3 steel blue (others silver).
std::int32_t GPX_Metallic(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t p, std::int32_t disc, std::int32_t& status);
// a, b: the twist at the centre is (b - a) * 6 degrees, fading to none at the rim; positive turns
// clockwise on screen. The caller passes (-p, p), p -15..15: up to 180 degrees either way.
std::int32_t GPX_TwirlEx(GpxImage dst, GpxImage src, double a, double b, std::int32_t& status);
// depth: relief height, the gain on the light-to-shadow difference (2.55).
std::int32_t GPX_Emboss(GpxImage dst, GpxImage src, float depth, std::int32_t& status);
// a: edge gain (5 = five times the Sobel strength); b: noise floor in steps of 4 levels (2).
std::int32_t GPX_FindEdges(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t b, std::int32_t& status);
// Sepia tone: the luminance drawn in warm browns.
std::int32_t GPX_Sepia(GpxImage dst, GpxImage src, std::int32_t& status);
// amount: lens strength, +128 a strong convex lens (magnifies the centre), -128 a strong concave
// one (shrinks it), 0 none; the caller's 8 bytes (int32 0, single +-3.5) read as one double.
std::int32_t GPX_FishEyeEx(GpxImage dst, GpxImage src, double amount, std::int32_t& status);
// blockSize: side of the square tiles in pixels (10); below 1 counts as 1.
std::int32_t GPX_Mosaic(GpxImage dst, GpxImage src, std::int32_t blockSize, std::int32_t& status);
// p: distance of the four blended copies, in half pixels of a 170-pixel disc (scaled with the
// size), 0..50; 0 leaves the picture as it is.
std::int32_t GPX_Fragment(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// p: threshold, 0..255: channel values v with 255 v >= 256 p are inverted, so 0 gives the full
// negative and 255 leaves the picture as it is.
std::int32_t GPX_Invert(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// a: glow brightness gain in halves (5 = x2.5); b: glow radius in pixels of a 170-pixel disc (2).
std::int32_t GPX_Neon(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t b, std::int32_t& status);
// p: -100..100, the share of the way to white (p > 0) or black (p < 0) in units of 1/125, so
// the extremes go 80 % of the way and the picture stays visible.
std::int32_t GPX_Brightness(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// p: hue rotation in degrees about the grey axis (0..350 in use; any value, taken modulo 360).
std::int32_t GPX_Hue(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// p: noise strength 0..255: each channel moves by a random amount within +-p/2.
std::int32_t GPX_ColorRandomize(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);
// a: ripple height in sixteenths of a pixel of a 170-pixel disc (the caller passes 4p);
// p: phase of the ripples in eighths of a wavelength, so they travel out as p grows (0..20).
std::int32_t GPX_CircularWavesEx(GpxImage dst, GpxImage src, std::int16_t a, std::int16_t p, std::int32_t& status);
// p: -100..100 mapped onto the grey amount 0..100 %: -100 keeps the colours, 100 is fully grey.
std::int32_t GPX_GrayScale(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status);

}  // namespace vantor::gpx
