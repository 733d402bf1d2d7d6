// Which show windows the monitors get: one per monitor, the primary's first. The primary's show
// starts at the order's first picture, each other monitor k pictures further on (k counted left to
// right, then top to bottom), so no two monitors mirror each other. When the monitors change, the
// windows follow: a monitor keeps its window (moved or resized as needed), a new one gets a new
// window, a window whose monitor is gone closes, and the primary's window - which carries the
// music - always stays, on whichever monitor is primary now.
#pragma once

#include <string>
#include <vector>

#include "gfx/raster_ops.h"

namespace vantor::saver {

struct Monitor {
  std::string name;  // the system's name for the monitor; what tells it from another across changes
  gfx::Rect area;    // in virtual-screen pixels
  int dpiX = 96, dpiY = 96;
  bool primary = false;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

struct MonitorShow {
  Monitor monitor;
  int startOffset = 0;  // pictures further on in the order than the primary's show
  bool primary() const { return startOffset == 0; }
  friend bool operator==(const MonitorShow&, const MonitorShow&) = default;
};

// Monitors without an area are left out, and a monitor with the same area as one before it
// (a mirrored pair) shares that one's window. The primary is the one marked so, else the one
// whose area holds (0, 0), else the first. Empty when no monitor is left.
std::vector<MonitorShow> LayOutShows(const std::vector<Monitor>& monitors);

// How the running windows follow a new layout. `shows` are the new layout's shows in its order;
// `window[i]` is the index of the running window that takes show i, or -1 for a new window.
// The running primary window (index 0) always takes the new primary show.
struct FollowPlan {
  std::vector<int> window;
  std::vector<int> closed;  // running windows that no show takes, in ascending order
};
FollowPlan PlanFollow(const std::vector<MonitorShow>& running, const std::vector<MonitorShow>& next);

// True when a window taking `next` over from `running` has to rebuild its show: its size in
// pixels or its density changed (a move alone does not).
bool NeedsNewSurfaces(const MonitorShow& running, const MonitorShow& next);

}  // namespace vantor::saver
