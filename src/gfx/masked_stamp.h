// StampThroughMask: the disc's four raster operations in one pass, with exactly their result:
//   sprite <- mask MERGEPAINT, sprite <- filtered SRCAND   (w x h at (0, 0) of the sprite)
//   display at (x, y) <- mask SRCAND, then <- sprite SRCINVERT   (clipped to the display)
// Per pixel: sprite = filtered & (~mask | sprite); display = (mask & display) ^ sprite. Where the
// mask is black the display shows the filtered pixel, where it is white the display keeps its own.
// The four BitBlts are kept as the reference; they also serve the cases the one pass does not
// take (a sprite, mask or filtered image of another size than w x h, or sharing memory).
#pragma once

#include "gfx/surface.h"
#include "platform/simd_level.h"

namespace vantor::gfx {

void StampThroughMask(Surface& display, int x, int y, int w, int h, Surface& sprite, const Surface& mask,
                      const Surface& filtered);
// The same at a chosen vector level (tests compare each with the reference).
void StampThroughMaskAt(platform::SimdLevel level, Surface& display, int x, int y, int w, int h, Surface& sprite,
                        const Surface& mask, const Surface& filtered);
void StampThroughMaskReference(Surface& display, int x, int y, int w, int h, Surface& sprite, const Surface& mask,
                               const Surface& filtered);

}  // namespace vantor::gfx
