// The fixed 152 x 112 picture that preview mode shows in the host's pane: a lake at sunset with
// three discs that show the scene through effects, drawn by code so the program carries no file.
#pragma once

#include "gfx/surface.h"

namespace vantor::resources {

inline constexpr int kPreviewPictureWidth = 152;
inline constexpr int kPreviewPictureHeight = 112;

// Draws the picture afresh (a few milliseconds), the same pixels on every call. Builds with
// another maths library may differ by a level here and there.
gfx::Surface MakePreviewPicture();

// The picture, drawn on first use and kept for the life of the program.
const gfx::Surface& PreviewPicture();

}  // namespace vantor::resources
