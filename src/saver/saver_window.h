// SaverWindow: the logic of the full-screen show window. Its load captures the desktop and starts
// the animation, the music and the slideshow clock; the clock's ticks start picture changes,
// which run as a state machine stepped by the wipe clock (waiting for the prepared picture, then
// the wipe's frames), so keys and clicks are handled at once also mid-change. Animation ticks and
// wipe frames are paced at 60 a second on the monotonic clock: their timers only wake the window.
// Any key or click ends the program; the clock is never re-entered while a change runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/surface.h"
#include "platform/clock.h"
#include "pictures/picture_source.h"
#include "platform/program_random.h"
#include "saver/saver_host.h"
#include "saver/show_parts.h"
#include "saver/tick_pacer.h"
#include "saver/wipe_transition.h"

namespace vantor::saver {

struct SaverParts {
  SaverHost& host;
  ShowAnimation& animation;
  ShowMusic& music;
  ImageOrderBuilder& order;
  pictures::PictureSource& pictures;
  platform::Clock& clock;
  platform::ProgramRandom& random;
};

class SaverWindow {
 public:
  // display: the visible surface, the size of the screen (a DIB section in the real window).
  SaverWindow(const SaverParts& parts, const ShowState& state, gfx::Surface& display, const ScreenInfo& screen);

  void Load();
  void OnKeyDown();       // any key, system keys included
  void OnDisplayClick();  // any mouse button on Display
  void OnMusicFileClock();
  void OnCdClock();
  void OnAnimationClock();
  void OnSlideshowClock();
  void OnWipeClock();

  enum class Change { None, WaitingForPicture, Wiping };
  std::int16_t SecondCount() const { return secondCount_; }
  std::int32_t PicturePos() const { return picturePos_; }
  Change change() const { return change_; }
  bool ended() const { return ended_; }
  const gfx::Surface& ComposedPicture() const { return composedPicture_; }
  std::int16_t LastWipeKind() const { return lastWipeKind_; }
  // How the last change went, handed out once when it has ended (for the platform layer's
  // diagnostics): from the clock tick that started it to its first wipe frame, the wipe, and
  // the animation ticks run while the picture before it stood.
  struct ChangeTiming {
    std::uint32_t latencyMs = 0;
    std::int16_t wipeKind = 0;
    int frames = 0;
    std::uint32_t wipeMs = 0;  // first frame to the final copy
    std::int64_t animationTicks = 0;
    std::uint32_t animationMs = 0;
    bool pictureLoaded = false;
    pictures::LoadFailure pictureFailure = pictures::LoadFailure::None;  // when not loaded
    friend bool operator==(const ChangeTiming&, const ChangeTiming&) = default;
  };
  std::optional<ChangeTiming> TakeChangeTiming();

 private:
  void EndShow();
  void StartWipe();
  void FinishChange();
  void PrepareUpcomingPicture();
  std::string PathAt(int position) const;
  void SyncMusicTimers();
  std::int64_t Now() { return parts_.clock.MonotonicMicroseconds(); }

  SaverParts parts_;
  ShowState state_;
  gfx::Surface& display_;
  ScreenInfo screen_;
  gfx::Surface composedPicture_;
  bool anyPictureComposed_ = false;
  std::int16_t secondCount_ = 0;
  std::int32_t picturePos_ = 0;
  Change change_ = Change::None;
  bool ended_ = false;
  bool musicFileClock_ = false, cdClock_ = false;
  TickPacer animationPace_;
  TickPacer wipePace_;
  std::int64_t animationTicks_ = 0;
  std::int64_t animationStartUs_ = 0;
  std::unique_ptr<WipeTransition> wipe_;
  std::int16_t lastWipeKind_ = 0;
  std::uint32_t changeStartTick_ = 0;
  std::uint32_t firstFrameTick_ = 0;
  ChangeTiming timing_;
  std::optional<ChangeTiming> finishedTiming_;
  std::vector<gfx::Rect> changed_;
};

}  // namespace vantor::saver
