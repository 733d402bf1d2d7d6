// Show windows from a monitor list: the primary first at offset 0, the others left to right;
// mirrored and empty monitors; and how the windows follow a changed list.
#include "saver/monitor_layout.h"

#include <gtest/gtest.h>

namespace vantor::saver {
namespace {

// Areas are given as left, top, right, bottom; the one dpi value serves both axes.
Monitor M(std::string name, gfx::Rect area, bool primary = false, int dpi = 96) {
  return Monitor{std::move(name), area, dpi, dpi, primary};
}
// Writes each show as name@offset, so "B@1" is monitor B with start offset 1, and one comparison
// of the lists checks order and offsets together.
std::vector<std::string> Names(const std::vector<MonitorShow>& shows) {
  std::vector<std::string> names;
  for (const MonitorShow& s : shows) names.push_back(s.monitor.name + "@" + std::to_string(s.startOffset));
  return names;
}

TEST(LayOutShows, OneMonitorIsTodaysShow) {
  const std::vector<MonitorShow> shows = LayOutShows({M("A", {0, 0, 1024, 768}, true)});
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].monitor.area, (gfx::Rect{0, 0, 1024, 768}));
  EXPECT_EQ(shows[0].startOffset, 0);
  EXPECT_TRUE(shows[0].primary());
}

TEST(LayOutShows, ThePrimaryFirstThenLeftToRightThenTopToBottom) {
  struct Case {
    const char* what;
    std::vector<Monitor> monitors;
    std::vector<std::string> shows;
  };
  // In the case with nothing at (0, 0), B leads although A lies further left at -50: list order
  // picks the first show, and left to right sorts only the rest. In the mirror case A2 carries the
  // mark, yet the shared show keeps the name of A, which is listed first.
  const std::vector<Case> cases = {
      {"two side by side", {M("A", {0, 0, 1024, 768}, true), M("B", {1024, 0, 2048, 768})}, {"A@0", "B@1"}},
      {"primary listed last, one left of it",
       {M("L", {-1920, 0, 0, 1080}), M("R", {3840, 0, 5760, 1080}), M("P", {0, 0, 3840, 2160}, true)},
       {"P@0", "L@1", "R@2"}},
      {"stacked: top before bottom at the same left",
       {M("P", {0, 0, 800, 600}, true), M("Low", {800, 600, 1600, 1200}), M("Up", {800, 0, 1600, 600})},
       {"P@0", "Up@1", "Low@2"}},
      {"no primary mark: the one holding (0, 0)",
       {M("B", {1024, 0, 2048, 768}), M("A", {0, 0, 1024, 768})}, {"A@0", "B@1"}},
      {"no mark, nothing at (0, 0): the first", {M("B", {10, 10, 20, 20}), M("A", {-50, 10, -40, 20})},
       {"B@0", "A@1"}},
      {"an empty area is left out", {M("A", {0, 0, 1024, 768}, true), M("Z", {1024, 0, 1024, 768})}, {"A@0"}},
      {"a mirror shares the window, and its primary mark",
       {M("A", {0, 0, 1024, 768}), M("A2", {0, 0, 1024, 768}, true), M("B", {1024, 0, 2048, 768})},
       {"A@0", "B@1"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<MonitorShow> shows = LayOutShows(c.monitors);
    EXPECT_EQ(Names(shows), c.shows) << c.what;
    // Exactly the first show must come out marked primary, also where no monitor in the list had
    // the mark or only a mirror did.
    for (std::size_t k = 0; k < shows.size(); ++k) EXPECT_EQ(shows[k].monitor.primary, k == 0) << c.what;
  }
}

// The two monitors differ in size and density, so an area or dpi taken from the wrong one fails
// the comparison.
TEST(LayOutShows, EachShowKeepsItsMonitorsAreaAndDensity) {
  const std::vector<MonitorShow> shows =
      LayOutShows({M("A", {0, 0, 3840, 2160}, true, 192), M("B", {3840, 0, 5760, 1080}, false, 96)});
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0].monitor, M("A", {0, 0, 3840, 2160}, true, 192));
  EXPECT_EQ(shows[1].monitor, M("B", {3840, 0, 5760, 1080}, false, 96));
}

TEST(PlanFollow, WindowsFollowTheirMonitors) {
  const std::vector<MonitorShow> running =
      LayOutShows({M("A", {0, 0, 1024, 768}, true), M("B", {1024, 0, 2048, 768}), M("C", {2048, 0, 3072, 768})});
  struct Case {
    const char* what;
    std::vector<Monitor> now;
    // For each show of the new layout, the index of the running window that goes on with it, or -1
    // where a new window is needed.
    std::vector<int> window;
    // Indexes of the running windows that no show of the new layout takes over.
    std::vector<int> closed;
  };
  // A monitor is found again by name even when it has moved: C keeps window 2 after B goes and C
  // slides to 1024. Under a new name the same area is enough, so X takes window 1. Window 0 stays
  // with the primary show whichever monitor that is, so when B becomes primary its former window 1
  // closes.
  const std::vector<Case> cases = {
      {"unchanged", {M("A", {0, 0, 1024, 768}, true), M("B", {1024, 0, 2048, 768}), M("C", {2048, 0, 3072, 768})},
       {0, 1, 2}, {}},
      {"B removed", {M("A", {0, 0, 1024, 768}, true), M("C", {1024, 0, 2048, 768})}, {0, 2}, {1}},
      {"D added on the left", {M("D", {-800, 0, 0, 600}), M("A", {0, 0, 1024, 768}, true),
                               M("B", {1024, 0, 2048, 768}), M("C", {2048, 0, 3072, 768})},
       {0, -1, 1, 2}, {}},
      {"C resized and denser", {M("A", {0, 0, 1024, 768}, true), M("B", {1024, 0, 2048, 768}),
                                M("C", {2048, 0, 5888, 2160}, false, 192)},
       {0, 1, 2}, {}},
      {"renamed but in place", {M("A", {0, 0, 1024, 768}, true), M("X", {1024, 0, 2048, 768})}, {0, 1}, {2}},
      {"B is primary now: the primary window goes there, A gets a new one",
       {M("A", {-1024, 0, 0, 768}), M("B", {0, 0, 1024, 768}, true)}, {0, -1}, {1, 2}},
      {"all gone", {}, {}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    const FollowPlan plan = PlanFollow(running, LayOutShows(c.now));
    EXPECT_EQ(plan.window, c.window) << c.what;
    EXPECT_EQ(plan.closed, c.closed) << c.what;
  }
}

// Each check changes one thing: a move at the same size keeps the surfaces, while a new width,
// height or dpi alone calls for new ones.
TEST(NeedsNewSurfaces, SizeOrDensityNotPosition) {
  const MonitorShow was{M("A", {0, 0, 1024, 768}), 1};
  EXPECT_FALSE(NeedsNewSurfaces(was, {M("A", {-1024, 0, 0, 768}), 1}));
  EXPECT_TRUE(NeedsNewSurfaces(was, {M("A", {0, 0, 1280, 768}), 1}));
  EXPECT_TRUE(NeedsNewSurfaces(was, {M("A", {0, 0, 1024, 1024}), 1}));
  EXPECT_TRUE(NeedsNewSurfaces(was, {M("A", {0, 0, 1024, 768}, false, 144), 1}));
}

}  // namespace
}  // namespace vantor::saver
