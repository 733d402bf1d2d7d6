// The rectangles the open and close animations hand to the window system, and how the anchor is
// taken from the cursor.
#include "ui_drawing/window_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace vantor::ui_drawing {
namespace {

using testing::Return;

class MockAnimationSystem : public AnimationSystem {
 public:
  MOCK_METHOD(std::optional<gfx::Rect>, WindowRectangle, (WindowHandle), (override));
  MOCK_METHOD(void, DrawAnimatedRects, (WindowHandle, int, const gfx::Rect&, const gfx::Rect&), (override));
};

constexpr WindowHandle kWindow = 0x1234;
const gfx::Rect kWindowRect{200, 100, 840, 580};

struct AnchorCase {
  const char* name;
  std::optional<ScreenPoint> cursor;  // nothing: GetCursorPos failed
  gfx::Rect anchorRect;
};

class AnchoredAnimationTest : public testing::TestWithParam<AnchorCase> {};

// Opens from the anchor and closes back into it, even though the mouse has moved meanwhile
// (nothing sets the anchor again); an unreadable cursor means the screen's top-left corner.
TEST_P(AnchoredAnimationTest, OpensFromTheAnchorAndClosesIntoIt) {
  WindowAnchor anchor;
  SetAnchorFromCursor(anchor, ScreenPoint{77, 88});  // an earlier value that must not survive
  SetAnchorFromCursor(anchor, GetParam().cursor);
  MockAnimationSystem system;
  EXPECT_CALL(system, WindowRectangle(kWindow)).WillRepeatedly(Return(kWindowRect));
  {
    testing::InSequence order;
    EXPECT_CALL(system, DrawAnimatedRects(kWindow, kIdAniCaption, GetParam().anchorRect, kWindowRect));
    EXPECT_CALL(system, DrawAnimatedRects(kWindow, kIdAniCaption, kWindowRect, GetParam().anchorRect));
  }
  AnimateOpen(system, kWindow, anchor);
  AnimateClose(system, kWindow, anchor);
}

INSTANTIATE_TEST_SUITE_P(Cursors, AnchoredAnimationTest,
                         testing::Values(AnchorCase{"MouseAt500x300", ScreenPoint{500, 300}, {500, 300, 500, 300}},
                                         AnchorCase{"CursorUnreadable", std::nullopt, {0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST(WindowAnimationTest, WindowWithoutARectangleIsNotAnimated) {
  MockAnimationSystem system;
  EXPECT_CALL(system, WindowRectangle(kWindow)).WillRepeatedly(Return(std::nullopt));
  EXPECT_CALL(system, DrawAnimatedRects).Times(0);
  AnimateOpen(system, kWindow, WindowAnchor{});
  AnimateClose(system, kWindow, WindowAnchor{});
}

TEST(WindowAnchorTest, CursorBeyondSixteenBitsIsClampedAndNegativeScreensKeepTheirSign) {
  struct Case {
    ScreenPoint cursor;
    std::int16_t x, y;
  };
  for (const Case& c : {Case{{-1920, -5}, -1920, -5}, Case{{40000, -40000}, 32767, -32768},
                        Case{{32767, -32768}, 32767, -32768}}) {
    WindowAnchor anchor;
    SetAnchorFromCursor(anchor, c.cursor);
    EXPECT_EQ(anchor.AnchorX, c.x) << c.cursor.x;
    EXPECT_EQ(anchor.AnchorY, c.y) << c.cursor.y;
  }
}

TEST(WindowAnchorTest, TheProgramsAnchorStartsAtTheOrigin) {
  EXPECT_EQ(AnchorRectangle(TheAnchor()), (gfx::Rect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace vantor::ui_drawing
