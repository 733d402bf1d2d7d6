// The call table from effect numbers to the filter library, each entry passing that effect's
// fixed argument list with the disc's parameter p and its disc number (1..3).
#pragma once

#include <cstdint>

#include "effects/library/gpx_image.h"
#include "gfx/surface.h"

namespace vantor::effects {

// The library's view of a surface (an empty surface gives null pixels, which the library refuses).
gpx::GpxImage GpxImageOf(gfx::Surface& surface);

// Filters src into dst with effect 1..16; returns false and calls nothing for any other number.
bool CallEffect(int effect, gpx::GpxImage dst, gpx::GpxImage src, std::int16_t p, std::int32_t discNumber);

}  // namespace vantor::effects
