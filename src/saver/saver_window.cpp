// The show window's load, input, timers and the picture change state machine.
#include "saver/saver_window.h"

#include <algorithm>
#include <utility>

#include "saver/picture_composition.h"

namespace vantor::saver {
namespace {

// How often a change that waits for its picture looks whether it is ready.
constexpr std::uint32_t kPictureLookMs = 4;

}  // namespace

SaverWindow::SaverWindow(const SaverParts& parts, const ShowState& state, gfx::Surface& display,
                         const ScreenInfo& screen)
    : parts_(parts), state_(state), display_(display), screen_(screen) {}

void SaverWindow::Load() {
  // The window, `Display` and the composed picture cover the screen (the host sized the window
  // and `Display`); the disc buffers belong to the animation.
  // Its rows lie apart by a stride of their own (see StrideAcrossCacheSets), as every composed
  // picture's, so the discs' columns do not all fall into the same cache sets.
  composedPicture_.ResizeWithStride(screen_.widthPx, screen_.heightPx, gfx::StrideAcrossCacheSets(screen_.widthPx));
  // The first picture is loaded and composed ahead, beside the rest of the load.
  PrepareUpcomingPicture();
  // The desktop as the user left it, while the window is still hidden.
  parts_.host.CaptureDesktop(display_);
  // The animation's Pi, its discs and its effect list. (FrameDelay's one frame per millisecond
  // is met by the wipe's pace.)
  parts_.animation.Load(screen_, state_.settings);
  // The music and its clocks.
  parts_.music.Start(state_.settings);
  SyncMusicTimers();
  // Shown on top of every window; the second count starts at the interval, so the first slideshow
  // tick changes the picture at once.
  parts_.host.ShowWindow();
  secondCount_ = state_.settings.Interval;
  parts_.host.MakeTopmost();
  parts_.host.SetTimerEnabled(SaverTimer::SlideshowClock, true);
  secondsFromUs_ = Now();
}

void SaverWindow::SyncMusicTimers() {
  const bool file = parts_.music.MusicFileClockEnabled(), cd = parts_.music.CdClockEnabled();
  if (file != musicFileClock_) parts_.host.SetTimerEnabled(SaverTimer::MusicFileClock, file);
  if (cd != cdClock_) parts_.host.SetTimerEnabled(SaverTimer::CdClock, cd);
  musicFileClock_ = file;
  cdClock_ = cd;
}

void SaverWindow::OnKeyDown() { EndShow(); }
void SaverWindow::OnDisplayClick() { EndShow(); }

void SaverWindow::EndShow() {
  if (ended_) return;
  ended_ = true;
  if (cdClock_) parts_.host.SetTimerEnabled(SaverTimer::CdClock, false);
  if (musicFileClock_) parts_.host.SetTimerEnabled(SaverTimer::MusicFileClock, false);
  parts_.music.Stop(state_.settings);
  if (state_.runMode == "S") parts_.host.ShowCursor();
  parts_.host.EndProcess();
}

void SaverWindow::OnMusicFileClock() {
  if (ended_) return;
  parts_.music.OnMusicFileClock();
  SyncMusicTimers();
}

void SaverWindow::OnCdClock() {
  if (ended_) return;
  parts_.music.OnCdClock();
  SyncMusicTimers();
}

// Runs the animation ticks that are due, each as a whole tick, and presents what they changed
// once: a late wake catches up (within the pacer's cap) instead of slowing the discs down.
void SaverWindow::OnAnimationClock() {
  if (ended_ || change_ != Change::None || !animationPace_.running()) return;
  const int due = animationPace_.TicksDue(Now());
  changed_.clear();
  for (int i = 0; i < due; ++i) parts_.animation.Tick(display_, composedPicture_, changed_);
  animationTicks_ += due;
  if (!changed_.empty()) parts_.host.Present(changed_);
  parts_.host.WakeAfter(SaverTimer::AnimationClock, animationPace_.MillisecondsUntilNext(Now()));
}

// The slideshow clock. Ticks during a change neither start another nor count: the count is set
// to 0 when the change ends, and the clock is set to tick a whole second after that end. Each
// tick aims the next at its second on the monotonic clock, so late or early timer ticks do not
// add up over the interval.
void SaverWindow::OnSlideshowClock() {
  if (ended_ || change_ != Change::None) return;
  ++secondCount_;
  if (secondCount_ <= state_.settings.Interval) {
    const std::int64_t dueUs = secondsFromUs_ + (secondCount_ + 1) * std::int64_t{1'000'000};
    parts_.host.WakeAfter(SaverTimer::SlideshowClock,
                          static_cast<std::uint32_t>(std::max<std::int64_t>(1, (dueUs - Now() + 999) / 1000)));
    return;
  }
  parts_.host.SetTimerEnabled(SaverTimer::AnimationClock, false);
  timing_ = ChangeTiming{};
  filesTried_ = 0;
  passingOverSinceUs_.reset();
  if (animationPace_.running()) {
    timing_.animationTicks = animationTicks_;
    timing_.animationMs = static_cast<std::uint32_t>((Now() - animationStartUs_) / 1000);
  }
  animationPace_.Stop();
  // Pending messages run before the change goes on: it continues at the next wake.
  change_ = Change::WaitingForPicture;
  changeStartTick_ = parts_.clock.TickCount();
  timing_.startTick = changeStartTick_;
  parts_.host.SetTimerEnabled(SaverTimer::WipeClock, true);
}

// One pass of the wipe's frame loop: the frames that are due, presented together.
void SaverWindow::OnWipeClock() {
  if (ended_) return;
  if (change_ == Change::WaitingForPicture && !TakeLoadablePicture()) {
    // Look again soon, sooner than the frame period, so the first frame follows a late picture
    // closely.
    parts_.host.WakeAfter(SaverTimer::WipeClock, kPictureLookMs);
    return;
  }
  if (change_ != Change::Wiping) return;
  const int due = wipePace_.TicksDue(Now());
  changed_.clear();
  for (int i = 0; i < due; ++i) {
    if (wipe_->Complete()) break;
    wipe_->DrawFrame(display_, composedPicture_, changed_);
    if (timing_.frames++ == 0) {
      firstFrameTick_ = parts_.clock.TickCount();
      timing_.latencyMs = platform::TicksSince(firstFrameTick_, changeStartTick_);
    }
  }
  if (!changed_.empty()) parts_.host.Present(changed_);
  if (due > 0 && wipe_->Complete()) {
    FinishChange();
    return;
  }
  parts_.host.WakeAfter(SaverTimer::WipeClock, wipePace_.MillisecondsUntilNext(Now()));
}

std::optional<SaverWindow::ChangeTiming> SaverWindow::TakeChangeTiming() {
  return std::exchange(finishedTiming_, std::nullopt);
}

std::vector<SaverWindow::PassedOver> SaverWindow::TakePassedOver() { return std::exchange(passedOverNow_, {}); }

// The change's picture: the next file's, loaded and composed ahead. One that cannot be loaded
// counts as shown and the change goes on to the file after it (past the cycle's end into the
// next order), each asked for without waiting, until one loads or the change has tried
// kMostFilesTriedAChange files, every file of the list once, or kPassingOverUs has passed since
// the first of them; then the composed picture stays as the previous change left it (or becomes
// the initial grey square). False while the picture asked for is not ready yet.
bool SaverWindow::TakeLoadablePicture() {
  const int mostFiles = std::min<int>(kMostFilesTriedAChange, std::max<int>(1, state_.pictures.ImageCount));
  for (;;) {
    if (!parts_.pictures.Ready()) {
      if (!PassingOverTimeIsUp()) return false;
      StartWipe();  // the file still being decoded is the next change's first
      return true;
    }
    ++picturePos_;
    ++filesTried_;
    upcomingInFlight_ = false;
    pictures::PreparedPicture prepared = parts_.pictures.Take();
    if (prepared.loaded && prepared.base.width() == composedPicture_.width() &&
        prepared.base.height() == composedPicture_.height()) {
      composedPicture_ = std::move(prepared.base);
      anyPictureComposed_ = true;
      timing_.pictureLoaded = true;
      StartWipe();
      return true;
    }
    // Pixels of another size than the screen's are the decoder's fault.
    timing_.passedOver.push_back(
        {PathAt(picturePos_), prepared.loaded ? pictures::LoadFailure::DecoderFailed : prepared.failure});
    passedOverNow_.push_back(timing_.passedOver.back());
    EndCycleAfterLastPosition();
    if (!passingOverSinceUs_) passingOverSinceUs_ = Now();
    if (filesTried_ >= mostFiles || PassingOverTimeIsUp()) {
      StartWipe();
      return true;
    }
    PrepareUpcomingPicture();
  }
}

bool SaverWindow::PassingOverTimeIsUp() {
  return passingOverSinceUs_ && Now() - *passingOverSinceUs_ >= kPassingOverUs;
}

// The change's wipe, with a shape at random, of the composed picture: the one just taken, or
// the previous one again.
void SaverWindow::StartWipe() {
  if (!anyPictureComposed_) {
    const gfx::Surface grey = InitialPicture(screen_.scale);
    const PictureSize screen{screen_.scale.TwipsX(screen_.widthPx), screen_.scale.TwipsY(screen_.heightPx)};
    ComposePicture(composedPicture_, grey,
                   PlacePicture({kInitialPictureTwips, kInitialPictureTwips}, screen, screen_.scale,
                                state_.settings.ImageSize),
                   state_.settings.BackColor);
    anyPictureComposed_ = true;
  }
  lastWipeKind_ = static_cast<std::int16_t>(static_cast<int>(3 * parts_.random.Next()) + 1);
  wipe_ = std::make_unique<WipeTransition>(display_.width(), display_.height(), lastWipeKind_, kWipeStepsPerFrame);
  change_ = Change::Wiping;
  wipePace_.Start(Now());  // the first frame at once
}

// After the cycle's last position the next cycle's order (none is built for a single picture).
void SaverWindow::EndCycleAfterLastPosition() {
  if (picturePos_ < state_.pictures.ImageCount) return;
  // The next cycle is drawn from the list the walk behind the show kept meanwhile, if any.
  const bool renewed = state_.fresh && state_.fresh->Take();
  if (state_.pictures.ImageCount != 1 || renewed)
    parts_.order.BuildImageOrder(state_.settings.ImageOrder, state_.pictures.ImageCount, state_.order);
  picturePos_ = 0;
}

// The change's end: the whole composed picture shown, the next round's order once the last
// picture is reached, the next effect, the animation clock running again and the slideshow
// clock's first second starting now.
void SaverWindow::FinishChange() {
  wipe_.reset();
  wipePace_.Stop();
  timing_.wipeKind = lastWipeKind_;
  gfx::BitBlt(display_, 0, 0, display_.width(), display_.height(), composedPicture_, 0, 0, gfx::Rop::SrcCopy);
  parts_.host.Present({gfx::Rect{0, 0, display_.width(), display_.height()}});
  timing_.endTick = parts_.clock.TickCount();
  timing_.wipeMs = platform::TicksSince(timing_.endTick, firstFrameTick_);
  finishedTiming_ = timing_;
  secondsFromUs_ = Now();
  parts_.host.WakeAfter(SaverTimer::SlideshowClock, 1000);
  EndCycleAfterLastPosition();
  parts_.animation.ChooseNextEffect();
  parts_.host.SetTimerEnabled(SaverTimer::WipeClock, false);
  change_ = Change::None;
  secondCount_ = 0;
  animationStartUs_ = Now();
  animationPace_.Start(animationStartUs_);
  animationTicks_ = 0;
  parts_.host.SetTimerEnabled(SaverTimer::AnimationClock, true);
  if (!upcomingInFlight_) PrepareUpcomingPicture();
}

std::string SaverWindow::PathAt(int position) const {
  const auto& sequence = state_.order;
  const auto& files = state_.pictures.ImageFiles;
  if (position < 1 || static_cast<std::size_t>(position) >= sequence.size()) return {};
  const int index = sequence[static_cast<std::size_t>(position)];
  if (index < 1 || index > state_.pictures.ImageCount || static_cast<std::size_t>(index) >= files.size()) return {};
  return std::string(files[static_cast<std::size_t>(index)]);
}

void SaverWindow::PrepareUpcomingPicture() {
  parts_.pictures.Prepare(PathAt(picturePos_ + 1));
  upcomingInFlight_ = true;
}

}  // namespace vantor::saver
