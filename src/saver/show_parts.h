// The other subsystems the show calls, each behind a small interface so the saver window can be
// tested on its own: the effect animation, the background music and the picture order.
#pragma once

#include <string>
#include <vector>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"
#include "catalogue/fresh_picture_list.h"
#include "catalogue/picture_list.h"
#include "settings/settings.h"
#include "units/twips_scale.h"

namespace vantor::saver {

struct ScreenInfo {
  int widthPx = 0;
  int heightPx = 0;
  units::TwipsScale scale;
};

// The program's state the show reads, and the order it renews at the end of each cycle.
struct ShowState {
  const settings::Settings& settings;
  const catalogue::PictureList& pictures;
  catalogue::ImageSequence& order;
  const std::string& runMode;  // "S": the show ends by showing the cursor again
  // A list walked in the background, taken at the end of a cycle; none where nothing renews it.
  catalogue::FreshPictureList* fresh = nullptr;
};

class ShowAnimation {
 public:
  virtual ~ShowAnimation() = default;
  virtual void Load(const ScreenInfo& screen, const settings::Settings& settings) = 0;  // InitPi, PlaceDiscs, BuildEffectList
  virtual void ChooseNextEffect() = 0;
  virtual void Tick(gfx::Surface& display, const gfx::Surface& composed, std::vector<gfx::Rect>& changed) = 0;
};

class ShowMusic {
 public:
  virtual ~ShowMusic() = default;
  virtual void Start(const settings::Settings& settings) = 0;
  virtual bool MusicFileClockEnabled() const = 0;
  virtual bool CdClockEnabled() const = 0;
  virtual void OnMusicFileClock() = 0;
  virtual void OnCdClock() = 0;
  virtual void Stop(const settings::Settings& settings) = 0;
};

class ImageOrderBuilder {
 public:
  virtual ~ImageOrderBuilder() = default;
  // A fresh order of the next cycle into `sequence`.
  virtual void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount,
                               catalogue::ImageSequence& sequence) = 0;
};

}  // namespace vantor::saver
