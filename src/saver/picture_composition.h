// Composing a loaded picture onto the full-screen background: at its own size or fitted by its
// orientation alone (so one side may overhang the screen and is cut off), centred, the margins
// in the background colour. All placement arithmetic is in twips with the truncating and rounding
// divisions of the slideshow; results may be negative (overhang).
#pragma once

#include <cstdint>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"
#include "pictures/picture_box.h"
#include "units/twips_scale.h"

namespace vantor::saver {

// Where the picture lands on the composed picture, in pixels.
struct Placement {
  int x = 0, y = 0;          // destination top-left (negative when the picture overhangs)
  int width = 0, height = 0; // destination size
  int sourceWidth = 0, sourceHeight = 0;  // the part of the loaded picture that is read, from (0, 0)
  bool stretched = false;    // false: copied unchanged; true: scaled with COLORONCOLOR
  friend bool operator==(const Placement&, const Placement&) = default;
};

struct PictureSize {  // the loaded picture's size in twips
  units::Twips width = 0;
  units::Twips height = 0;
};

// imageSize 0 is the actual size, any other value fitted to the screen.
Placement PlacePicture(PictureSize picture, PictureSize screen, const units::TwipsScale& scale, std::int16_t imageSize);

// Fills `composed` with the background colour (0x00BBGGRR) and draws `picture` into it as placed.
void ComposePicture(gfx::Surface& composed, const gfx::Surface& picture, const Placement& placement,
                    std::int32_t backColor);

// The picture before any file has been loaded: an 855 x 855-twip light grey square.
inline constexpr units::Twips kInitialPictureTwips = 855;
gfx::Surface InitialPicture(const units::TwipsScale& scale);

}  // namespace vantor::saver
