// WipeTransition: reveals a new full-screen picture on the visible surface through a growing
// white mask, one frame per call. Each frame's composite (inverted mask AND target, mask AND
// picture, OR onto the target) is done only over the tiles this frame's strokes touched; every
// other pixel is left as the whole-screen composite would leave it, since repeating it over an
// unchanged mask changes nothing. Pacing between frames is the saver window's job, not this class's.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"
#include "saver/dirty_tiles.h"
#include "saver/wipe_strokes.h"

namespace vantor::saver {

// Strokes a frame on a 1024 x 768 screen; other screens draw the same share of the shape a frame.
inline constexpr std::int32_t kWipeStepsPerFrame = 30;
inline constexpr gfx::Pixel kMaskWhite = 0x00FFFFFF;

class WipeTransition {
 public:
  // Set-up: the mask ((W + 2) x (H + 2), black) and the stroke state for a target of W x H.
  WipeTransition(int width, int height, std::int16_t kind, std::int32_t steps = kWipeStepsPerFrame);

  bool Complete() const { return strokes_.Complete(); }
  // One frame onto target (W x H) from source (the same size). Appends the rectangles of target
  // that may have changed. Returns false, drawing nothing, once the shape is complete.
  bool DrawFrame(gfx::Surface& target, const gfx::Surface& source, std::vector<gfx::Rect>& changed);

  const WipeStrokes& strokes() const { return strokes_; }

 private:
  void DrawCircleStrokes(const std::vector<WipeStroke>& frame);
  void FillCircleInRuns(const WipeStroke& circle);
  void Composite(gfx::Surface& target, const gfx::Surface& source, const gfx::Rect& r);

  int width_, height_;
  WipeStrokes strokes_;
  gfx::Surface mask_;
  gfx::Surface scratch_;  // one tile row of the inverted mask at a time
  DirtyTiles tiles_;
  double revealedRadius_ = -1.0;  // the circle wipe's largest radius drawn so far
  std::vector<WipeStroke> frame_;
  std::vector<gfx::Rect> runs_;
};

}  // namespace vantor::saver
