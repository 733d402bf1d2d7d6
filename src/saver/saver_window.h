// SaverWindow: the logic of the full-screen show window. Its load captures the desktop and starts
// the animation, the music and the slideshow clock; the clock's ticks start picture changes,
// which run as a state machine stepped by the wipe clock (waiting for the prepared picture, then
// the wipe's frames), so keys and clicks are handled at once also mid-change. A file that cannot
// be loaded is passed over within the change: the files after it are tried, a few and briefly,
// until one loads; only when none does is the previous picture wiped in again. The slideshow
// clock's seconds count from the end of each change, so every picture stands as long as set.
// Animation ticks and wipe frames are paced at 60 a second on the monotonic clock: their timers
// only wake the window. Any key or click ends the program; the clock is never re-entered while a
// change runs.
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

  // A change passes over at most this many files, and for at most this long after the first of
  // them (a file being decoded when the time is up is the next change's first).
  static constexpr int kMostFilesTriedAChange = 16;
  static constexpr std::int64_t kPassingOverUs = 1'000'000;

  enum class Change { None, WaitingForPicture, Wiping };
  std::int16_t SecondCount() const { return secondCount_; }
  std::int32_t PicturePos() const { return picturePos_; }
  Change change() const { return change_; }
  bool ended() const { return ended_; }
  const gfx::Surface& ComposedPicture() const { return composedPicture_; }
  std::int16_t LastWipeKind() const { return lastWipeKind_; }
  // How the last change went, handed out once when it has ended (for the platform layer's
  // diagnostics): from the clock tick that started it to its first wipe frame, the wipe, and
  // the animation ticks run while the picture before it stood, and the files passed over.
  struct PassedOver {
    std::string path;
    pictures::LoadFailure failure = pictures::LoadFailure::None;
    friend bool operator==(const PassedOver&, const PassedOver&) = default;
  };
  struct ChangeTiming {
    std::uint32_t startTick = 0;  // the clock tick that started it
    std::uint32_t endTick = 0;    // its last frame and the full copy: the picture's seconds start
    std::uint32_t latencyMs = 0;
    std::int16_t wipeKind = 0;
    int frames = 0;
    std::uint32_t wipeMs = 0;  // first frame to the final copy
    std::int64_t animationTicks = 0;
    std::uint32_t animationMs = 0;
    bool pictureLoaded = false;  // false: no file loaded in time, the previous picture again
    std::vector<PassedOver> passedOver;  // in the order tried
    friend bool operator==(const ChangeTiming&, const ChangeTiming&) = default;
  };
  std::optional<ChangeTiming> TakeChangeTiming();
  // The files passed over since the last call, handed out as soon as they are, so that the
  // diagnostics name them also when the show ends before their change does.
  std::vector<PassedOver> TakePassedOver();

 private:
  void EndShow();
  bool TakeLoadablePicture();
  bool PassingOverTimeIsUp();
  void StartWipe();
  void FinishChange();
  void EndCycleAfterLastPosition();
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
  bool upcomingInFlight_ = false;  // a Prepare for position picturePos_ + 1 not yet taken
  int filesTried_ = 0;             // in this change
  std::optional<std::int64_t> passingOverSinceUs_;
  std::int64_t secondsFromUs_ = 0;  // the slideshow clock's seconds count from here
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
  std::vector<PassedOver> passedOverNow_;
  std::vector<gfx::Rect> changed_;
};

}  // namespace vantor::saver
