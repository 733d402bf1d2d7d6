// Decoding uncompressed 16- and 32-bit bitmaps whose channels lie where colour masks say
// (BI_BITFIELDS, and BI_ALPHABITFIELDS), for the masks a system codec refuses: any contiguous
// mask of up to 16 bits per channel, each widened to 8 bits by rounding (a 5-bit 31 is 255).
// An alpha mask is ignored: bitmaps are shown opaque. Bottom-up and top-down rows alike. A file
// of any other kind, a mask that is not one run of bits, or pixel data cut short gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gfx/surface.h"

namespace vantor::pictures {

// At exactly width x height: the bitmap's own size, or smaller (area-averaged). Written into
// `into` when it is of that size (the result then wraps its pixels).
std::optional<gfx::Surface> DecodeBitfieldBmp(std::span<const std::uint8_t> file, int width, int height,
                                              gfx::Surface* into = nullptr);

}  // namespace vantor::pictures
