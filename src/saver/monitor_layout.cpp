// Monitor list to show windows, and following a changed list.
#include "saver/monitor_layout.h"

#include <algorithm>

namespace vantor::saver {

// Turns a monitor list into an ordered list of shows, then matches a later such list to the
// windows already running. Index 0 is the primary in both lists, and the matching depends on it.
// For a matched pair, a comparison of size and density tells whether the show must be rebuilt.
std::vector<MonitorShow> LayOutShows(const std::vector<Monitor>& monitors) {
  std::vector<Monitor> kept;
  for (const Monitor& m : monitors) {
    if (m.area.IsEmpty()) continue;
    const bool mirrored = std::any_of(kept.begin(), kept.end(), [&](const Monitor& k) { return k.area == m.area; });
    if (mirrored) {
      // The mirror's primary mark goes to the window it shares.
      if (m.primary)
        for (Monitor& k : kept)
          if (k.area == m.area) k.primary = true;
      continue;
    }
    kept.push_back(m);
  }
  if (kept.empty()) return {};

  auto primary = std::find_if(kept.begin(), kept.end(), [](const Monitor& m) { return m.primary; });
  if (primary == kept.end())
    primary = std::find_if(kept.begin(), kept.end(), [](const Monitor& m) {
      return m.area.left <= 0 && 0 < m.area.right && m.area.top <= 0 && 0 < m.area.bottom;
    });
  if (primary == kept.end()) primary = kept.begin();
  std::rotate(kept.begin(), primary, primary + 1);  // the primary first, the rest in their order
  // Sorting starts after the primary, which stays first even when others lie to its left. With the
  // primary at left 0 and others at 1920 and -1920, the one at -1920 gets offset 1 and the one at
  // 1920 offset 2.
  std::stable_sort(kept.begin() + 1, kept.end(), [](const Monitor& a, const Monitor& b) {
    return a.area.left != b.area.left ? a.area.left < b.area.left : a.area.top < b.area.top;
  });

  std::vector<MonitorShow> shows;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    // Several monitors may come in marked primary, or none; from here on exactly the first one is.
    kept[k].primary = k == 0;
    shows.push_back({kept[k], static_cast<int>(k)});
  }
  return shows;
}

FollowPlan PlanFollow(const std::vector<MonitorShow>& running, const std::vector<MonitorShow>& next) {
  FollowPlan plan;
  plan.window.assign(next.size(), -1);
  std::vector<bool> taken(running.size(), false);
  auto take = [&](std::size_t show, std::size_t window) {
    plan.window[show] = static_cast<int>(window);
    taken[window] = true;
  };
  if (!running.empty() && !next.empty()) take(0, 0);
  // A monitor keeps its window by name; failing that, a window on the very same area takes it.
  for (const bool byName : {true, false})
    for (std::size_t s = 1; s < next.size(); ++s) {
      // The name pass runs over all shows before the area pass begins, so a match by area cannot
      // take a window that another show claims by name.
      if (plan.window[s] != -1) continue;
      for (std::size_t w = 1; w < running.size(); ++w) {
        if (taken[w]) continue;
        const Monitor &was = running[w].monitor, &now = next[s].monitor;
        // Empty names are excluded, or two unnamed monitors would count as the same one.
        if (byName ? (!now.name.empty() && was.name == now.name) : was.area == now.area) {
          take(s, w);
          break;
        }
      }
    }
  // When the new layout is empty nothing was taken, so the primary window is listed for closing
  // too.
  for (std::size_t w = 0; w < running.size(); ++w)
    if (!taken[w]) plan.closed.push_back(static_cast<int>(w));
  return plan;
}

bool NeedsNewSurfaces(const MonitorShow& running, const MonitorShow& next) {
  const Monitor &a = running.monitor, &b = next.monitor;
  return a.area.width() != b.area.width() || a.area.height() != b.area.height() || a.dpiX != b.dpiX ||
         a.dpiY != b.dpiY;
}

}  // namespace vantor::saver
