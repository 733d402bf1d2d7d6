// How a camera says its picture is to be turned to stand upright (the EXIF orientation tag,
// 1 to 8), read from a JPEG's first Exif APP1 segment, a PNG's eXIf chunk, a TIFF's own IFD0 or
// a HEIF image's Exif item, and turning decoded pixels upright. A missing, zero or out-of-range
// tag, or a damaged Exif block, means "as stored".
#pragma once

#include <cstdint>
#include <span>

#include "gfx/surface.h"
#include "pictures/picture_header.h"

namespace vantor::pictures {

enum class Orientation : std::uint8_t {
  AsStored = 1,
  MirroredLeftRight = 2,
  UpsideDown = 3,
  MirroredTopBottom = 4,
  Transposed = 5,        // mirrored left-right, then turned a quarter anticlockwise
  TurnedClockwise = 6,   // shown after a quarter turn clockwise
  Transversed = 7,       // mirrored left-right, then turned a quarter clockwise
  TurnedAnticlockwise = 8,
};

Orientation ReadJpegOrientation(std::span<const std::uint8_t> file);

// The orientation stored in a file of the given format. A HEIF image that carries a turn or a
// mirror of its own (irot, imir) is turned by the codec as it decodes, so its Exif tag, which
// then only repeats it, counts as "as stored". Bitmaps, GIFs, metafiles and WebP: as stored.
Orientation ReadStoredOrientation(std::span<const std::uint8_t> file, PictureFormat format);

// The tags 5 to 8 swap width and height.
constexpr bool SwapsSides(Orientation o) { return static_cast<int>(o) >= 5; }

// The stored pixels turned and mirrored so that they stand upright.
gfx::Surface TurnUpright(const gfx::Surface& stored, Orientation o);

}  // namespace vantor::pictures
