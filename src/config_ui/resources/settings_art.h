// The settings window's artwork, painted in code so it is the same on every run and needs no
// picture files: the marble texture strip, the heading plate and its mask, and the two pairs of
// marks (round choice marks and square on/off marks).
#pragma once

#include "gfx/surface.h"

namespace vantor::config_ui {

inline constexpr int kMarbleWidth = 923, kMarbleHeight = 15;
inline constexpr int kPlateWidth = 95, kPlateHeight = 22;
inline constexpr int kOptionMarkSize = 13;
inline constexpr int kToggleMarkSize = 12;

// Light grey marble, 923 x 15. Its rows wrap: stacked strips join without a seam.
gfx::Surface PaintMarbleStrip();
// The heading plate: light grey with rounded, shaded edges; black outside the plate.
gfx::Surface PaintHeadingPlate();
// The plate's mask: black on the plate, white outside it (so SRCAND then SRCPAINT keeps the
// texture visible around the rounded corners).
gfx::Surface PaintHeadingPlateMask();
// The choice mark: an empty square frame, or when chosen the same frame holding a red ball.
gfx::Surface PaintOptionMark(bool chosen);
// The on/off mark: an empty square frame, or when on the frame filled with a blue square.
gfx::Surface PaintToggleMark(bool on);
// A mark drawn greyed, for a choice that cannot be made here: its grey levels, pale, so that on
// and off still differ.
gfx::Surface PaintGreyedMark(const gfx::Surface& mark);

}  // namespace vantor::config_ui
