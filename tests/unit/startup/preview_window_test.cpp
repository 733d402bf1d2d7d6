// The preview window's logic against a fake host: when it shows a window and of what size, when
// it ends the program, and what it paints into windows larger and smaller than the picture.
#include "startup/preview_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "resources/preview_picture.h"
#include "unit/case_name.h"

namespace vantor::startup {
namespace {

// Stands in for the host of the preview window: it answers questions about the pane from plain
// fields and records what it is asked to do. The tests set the pane, drive PreviewWindow through
// Build, the pane check and the destroyed message, and then compare the recorded calls in order.
// Painting needs no host and is compared pixel by pixel with the stored picture.
class FakePreviewHost : public PreviewHost {
 public:
  bool paneExists = true;
  // 252 - 100 by 312 - 200 gives 152 by 112, the size of the picture itself.
  gfx::Rect paneRect{100, 200, 252, 312};
  std::vector<std::string> calls;
  // No pane gives -1, so a size of 0 in a test proves that ShowChildWindow was really called with
  // 0.
  int width = -1, height = -1;

  bool PaneExists() override { return paneExists; }
  gfx::Rect PaneRectangle() override { return paneRect; }
  void ShowChildWindow(int w, int h) override {
    width = w;
    height = h;
    calls.push_back("show");
  }
  void EndProgram() override { calls.push_back("end"); }
};

struct PaneCase {
  gfx::Rect pane;
  int width, height;
};

class PreviewSizeTest : public testing::TestWithParam<PaneCase> {};

TEST_P(PreviewSizeTest, WindowTakesThePanesSize) {
  FakePreviewHost host;
  host.paneRect = GetParam().pane;
  PreviewWindow(host).Build();
  EXPECT_EQ(host.calls, std::vector<std::string>{"show"});
  EXPECT_EQ(host.width, GetParam().width);
  EXPECT_EQ(host.height, GetParam().height);
}

// Width is right minus left, with negative results raised to 0: the inverted pane gives 5 - 10 =
// -5 and so 0. INT_MAX - INT_MIN does not fit an int and has to end at INT_MAX. Even a pane of
// size 0 gets a window.
INSTANTIATE_TEST_SUITE_P(Panes, PreviewSizeTest,
                         testing::Values(PaneCase{{100, 200, 252, 312}, 152, 112},   // the usual pane
                                         PaneCase{{-50, -40, 350, 260}, 400, 300},   // larger, off-screen origin
                                         PaneCase{{0, 0, 0, 0}, 0, 0},               // unreadable rectangle
                                         PaneCase{{10, 10, 5, 4}, 0, 0},             // inverted
                                         PaneCase{{INT_MIN, 0, INT_MAX, 1}, INT_MAX, 1}),  // no overflow
                         [](const auto& info) {
                           using testing_names::NumberName;
                           const gfx::Rect& r = info.param.pane;
                           // The four edges keep the names unique. GoogleTest allows no minus sign
                           // in a name, so negative edges cannot be printed as they are.
                           return "pane_" + NumberName(r.left) + "_" + NumberName(r.top) + "_" + NumberName(r.right) +
                                  "_" + NumberName(r.bottom);
                         });

TEST(PreviewWindowTest, MissingPaneEndsAtOnceWithoutAWindow) {
  FakePreviewHost host;
  host.paneExists = false;
  PreviewWindow(host).Build();
  EXPECT_EQ(host.calls, std::vector<std::string>{"end"});
}

TEST(PreviewWindowTest, EndsWhenThePaneGoesOrTheWindowIsDestroyed) {
  FakePreviewHost host;
  PreviewWindow window(host);
  window.Build();
  window.OnPaneCheck();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"show"})) << "a pane that is still there";
  host.paneExists = false;
  window.OnPaneCheck();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"show", "end"}));

  // A second host whose pane stays in place, so the "end" recorded here can come only from the
  // window's destruction.
  FakePreviewHost closed;
  PreviewWindow closedWindow(closed);
  closedWindow.Build();
  closedWindow.OnWindowDestroyed();
  EXPECT_EQ(closed.calls, (std::vector<std::string>{"show", "end"}));
}

TEST(PreviewWindowTest, PaintsThePictureTopLeftOnBlack) {
  const gfx::Surface& picture = resources::PreviewPicture();
  // In turn larger than the picture, exactly its size, smaller, and a single pixel. Only the first
  // has an area outside the picture that must turn black.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{200, 150}, {152, 112}, {100, 50}, {1, 1}}) {
    gfx::Surface window(w, h, 0x00ABCDEF);  // stale content that painting must replace
    PreviewWindow::Paint(window);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Contains has to be asked first, since the larger window has coordinates the picture
        // lacks.
        const gfx::Pixel expected = picture.Contains(x, y) ? picture.at(x, y) : 0;
        ASSERT_EQ(window.at(x, y), expected) << w << "x" << h << " at " << x << "," << y;
      }
  }
}

TEST(PreviewPictureTest, IsAFullColourPictureOfTheUsualPaneSize) {
  const gfx::Surface picture = resources::MakePreviewPicture();
  ASSERT_EQ(picture.width(), 152);
  ASSERT_EQ(picture.height(), 112);
  // Compares two separate drawings, so anything random or left uninitialised in the picture would
  // show up.
  EXPECT_TRUE(picture == resources::MakePreviewPicture()) << "drawn the same every time";
  std::set<gfx::Pixel> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      ASSERT_EQ(picture.at(x, y) >> 24, 0u) << "the unused byte of a DIB pixel stays 0";
      colours.insert(picture.at(x, y));
    }
  // The picture has 152 x 112 = 17024 pixels, so 2000 colours is well within reach for shading but
  // not for flat areas.
  EXPECT_GT(colours.size(), 2000u) << "a photo-like picture, not a few flat areas";
}

}  // namespace
}  // namespace vantor::startup
