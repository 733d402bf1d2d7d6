// Pictures' embedded ICC colour profiles: the decoded pixels converted to sRGB, the colours the
// screen is taken to show. Pixels stay exactly as decoded when the profile is empty, damaged,
// not an RGB one, or sRGB already (its colorants and curves those of sRGB; a table-based profile
// by its name), so most pictures never pass through a conversion at all.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/surface.h"

namespace vantor::pictures {

// Converts every pixel of `pixels` in place from the colours of `profile` (an ICC profile's
// bytes) to sRGB; the unused byte of each pixel is left as it is. Returns whether it converted.
bool ConvertToSrgb(gfx::Surface& pixels, std::span<const std::uint8_t> profile);

}  // namespace vantor::pictures
