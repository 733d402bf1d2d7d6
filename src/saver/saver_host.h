// What the saver window's logic asks of the platform: timers, the desktop capture, showing the
// window, presenting changed parts of Display, the cursor and the end of the process. The
// Win32 window implements it; the unit tests implement it with a recording fake.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"

namespace vantor::saver {

enum class SaverTimer {
  MusicFileClock,  // 1000 ms: restarts the music file when it has stopped
  CdClock,         // 200 ms: audio CD polling
  AnimationClock,  // while a picture stands: wakes the paced effect animation ticks
  SlideshowClock,  // 1000 ms: counts the seconds to the next picture change
  WipeClock,       // during a picture change: wakes the wipe loop (and its paced frames)
};

class SaverHost {
 public:
  virtual ~SaverHost() = default;
  virtual void SetTimerEnabled(SaverTimer timer, bool enabled) = 0;
  // An enabled timer's next wake comes about `ms` milliseconds from now (and then every `ms`);
  // the host's timer granularity may make it later, never much earlier.
  virtual void WakeAfter(SaverTimer timer, std::uint32_t ms) = 0;
  // Copies the screen as it is now, from (0, 0), onto display (the window is not yet visible).
  virtual void CaptureDesktop(gfx::Surface& display) = 0;
  virtual void ShowWindow() = 0;    // normal state, not modal, without taking the focus away
  virtual void MakeTopmost() = 0;   // above every window that is not topmost
  // Brings these parts of Display to the screen.
  virtual void Present(const std::vector<gfx::Rect>& changed) = 0;
  virtual void ShowCursor() = 0;    // undoes start-up's one hiding of the cursor
  virtual void EndProcess() = 0;    // ends the program at once; nothing else runs (the real one does not return)
};

}  // namespace vantor::saver
