// The effect animation of the saver window: three discs gliding over the picture, each showing
// the picture beneath it through the current effect with its own swinging parameter. The window
// drives it: Load once, ChooseNextEffect at every picture change, Tick per animation frame.
// Tick restores only the squares drawn by the previous tick, so it relies on the window copying
// the whole picture onto the display whenever the picture changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "effects/disc_motion.h"
#include "effects/effect_catalogue.h"
#include "effects/effect_params.h"
#include "effects/library/gpx_image.h"
#include "gfx/raster_ops.h"
#include "gfx/surface.h"
#include "platform/clock.h"
#include "platform/program_random.h"
#include "settings/settings.h"

namespace vantor::effects {

struct ScreenGeometry {
  int widthPx;
  int heightPx;
  units::TwipsScale scale;  // a density below 1 or past 1440 dpi counts as 96
};

class EffectAnimation {
 public:
  // How a tick wipes the previous frame's discs: by restoring only what they drew (the normal
  // way), or by copying the whole clean picture as the reference version does, which also
  // filters every disc's whole square and stamps it. Both give identical frames.
  enum class Restore { ChangedSquares, WholeWindow };

  EffectAnimation(platform::ProgramRandom& random, platform::Clock& clock);

  // Saver window load: InitPi, sizes the disc buffers, PlaceDiscs, BuildEffectList.
  void Load(const ScreenGeometry& screen, const settings::Settings& settings);
  // Last step of every picture change: ChooseNextEffect, which ends with StartEffectParams.
  void ChooseNextEffect();
  // One tick of the animation clock: StepEffectParams, the frame drawn onto display from the
  // composed picture, then MoveDiscs and CollideDiscs. Appends to `changed` the rectangles of
  // display it changed, so the window presents only those.
  void Tick(gfx::Surface& display, const gfx::Surface& composed, std::vector<gfx::Rect>& changed);

  void SetRestore(Restore restore) { restore_ = restore; }
  // Puts the discs where a test or a diagnostic wants them (positions and speeds).
  void StageDiscs(const std::array<Disc, DiscCount>& discs) { field_.Discs = discs; }

  // Read access for tests and diagnostics.
  const std::array<Disc, DiscCount>& discs() const { return field_.Discs; }
  double CollisionBearing() const { return field_.CollisionBearing; }
  std::int16_t CurrentEffect() const { return selection_.CurrentEffect; }
  std::int16_t EffectParam(int disc) const { return params_.EffectParam.at(static_cast<std::size_t>(disc)); }
  int discWidthPx() const { return discWidthPx_; }
  int discHeightPx() const { return discHeightPx_; }
  const gfx::Surface& filterOutput() const { return filtered_; }
  const gfx::Surface& discMask() const { return mask_; }

 private:
  std::optional<gfx::Rect> SquareOf(int i) const;  // where disc i is drawn now; none if it cannot be
  void RestoreAroundDiscs(gfx::Surface& display, const gfx::Surface& composed, const gfx::Rect& square,
                          const std::array<std::optional<gfx::Rect>, DiscCount>& next);
  gpx::GpxImage PictureBeneath(int i, const gfx::Surface& composed);  // the filter's source for disc i
  void DrawDisc(int i, gfx::Surface& display, const gfx::Surface& composed);
  void FilterRunsOntoDisplay(int i, gfx::Surface& display, const gfx::Surface& composed);

  platform::ProgramRandom& random_;
  platform::Clock& clock_;
  Restore restore_ = Restore::ChangedSquares;
  units::TwipsScale scale_{};
  int discWidthPx_ = 0;
  int discHeightPx_ = 0;
  DiscField field_{};
  EffectSelection selection_{};
  EffectParams params_{};

  // The clean picture beneath disc i, when past an edge, laid out with the picture's stride so
  // that a geometric effect's cached tables (kept per stride) serve it and the picture alike.
  std::array<std::vector<gfx::Pixel>, DiscCount> underPixels_;
  std::array<gfx::Surface, DiscCount> under_;  // views of underPixels_
  gfx::Surface filtered_;                      // the filter's output for the disc being drawn
  gfx::Surface mask_;                          // black disc on white
  std::vector<std::pair<int, int>> blackRun_;  // per mask row, the columns of its black run
  std::array<std::optional<gfx::Rect>, DiscCount> drawn_{};  // squares the previous tick drew
};

}  // namespace vantor::effects
