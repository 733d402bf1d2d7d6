// StampDiscRuns: the disc's four raster operations
//   sprite <- mask MERGEPAINT, sprite <- filtered SRCAND   (the whole sprite)
//   display at (x, y) <- mask SRCAND, then <- sprite SRCINVERT   (clipped to the display)
// for the disc mask, whose white has every bit set and whose row r is white but for one black
// run, columns [runs[r].first, runs[r].second). Per pixel sprite = filtered & (~mask | sprite)
// and display = (mask & display) ^ sprite: inside a run the sprite becomes the filtered pixel and
// so does the display; outside, a sprite black since it was cleared stays black (filtered & 0)
// and the display keeps its own. So the stamp is the filtered runs copied onto the display, and
// no sprite needs keeping.
#pragma once

#include <utility>
#include <vector>

#include "gfx/surface.h"

namespace vantor::gfx {

// Copies the filtered pixels of each run onto the display at (x, y), clipped to it; reads
// nothing of `filtered` outside the runs.
void StampDiscRuns(Surface& display, int x, int y, const std::vector<std::pair<int, int>>& runs,
                   const Surface& filtered);

}  // namespace vantor::gfx
