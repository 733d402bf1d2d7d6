// Placeholder entries until each effect has its own file: they copy the picture unchanged.
#include "effects/library/effect_library.h"
#include "effects/library/pixel_filter_loop.h"

namespace vantor::gpx {
namespace {
// Sends every entry point here through one per-pixel pass, so they differ only in their
// signatures. The lambda keeps the low 24 bits and clears the unused top byte: 0xFF123456 becomes
// 0x00123456, which keeps the library's rule that written pixels have that byte 0. The status
// reference is handed on to RunPixelFilter, and its return value comes back unaltered.
std::int32_t CopyThrough(GpxImage dst, GpxImage src, std::int32_t& status) {
  return RunPixelFilter(dst, src, status, [](std::uint32_t p) { return p & 0xFFFFFFu; });
}
}  // namespace

// The three integers are unnamed and never read, so no value of them is clamped, rejected or able
// to change the result.
std::int32_t GPX_Metallic(GpxImage d, GpxImage s, std::int32_t, std::int32_t, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
// With both doubles ignored, even a NaN or an infinity has no effect.
std::int32_t GPX_TwirlEx(GpxImage d, GpxImage s, double, double, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Emboss(GpxImage d, GpxImage s, float, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_FindEdges(GpxImage d, GpxImage s, std::int32_t, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Sepia(GpxImage d, GpxImage s, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_FishEyeEx(GpxImage d, GpxImage s, double, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Mosaic(GpxImage d, GpxImage s, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Fragment(GpxImage d, GpxImage s, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Invert(GpxImage d, GpxImage s, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Neon(GpxImage d, GpxImage s, std::int32_t, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Brightness(GpxImage d, GpxImage s, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_Hue(GpxImage d, GpxImage s, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_ColorRandomize(GpxImage d, GpxImage s, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }
// Wider arguments are narrowed to 16 bits at the call, before being ignored.
std::int32_t GPX_CircularWavesEx(GpxImage d, GpxImage s, std::int16_t, std::int16_t, std::int32_t& st) { return CopyThrough(d, s, st); }
std::int32_t GPX_GrayScale(GpxImage d, GpxImage s, std::int32_t, std::int32_t& st) { return CopyThrough(d, s, st); }

}  // namespace vantor::gpx
