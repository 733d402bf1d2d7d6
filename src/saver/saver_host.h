// What the saver window's logic asks of the platform: timers, the desktop capture, showing the
// window, presenting changed parts of Display, the cursor and the end of the process. The
// Win32 window implements it; the unit tests implement it with a recording fake.
#pragma once

#include <vector>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"

namespace vantor::saver {

enum class SaverTimer {
  Timer1,  // 1000 ms: the music file's restart check
  Timer2,  // 200 ms: audio CD polling
  Timer3,  // as often as the screen shows: one effect animation frame
  Timer4,  // 1000 ms: the slideshow clock
  Frame,   // as often as the screen shows, during a picture change: one pass of the wipe loop
};

class SaverHost {
 public:
  virtual ~SaverHost() = default;
  virtual void SetTimerEnabled(SaverTimer timer, bool enabled) = 0;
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
