// The rectangles the open and close animations hand to the window system, and how the anchor is
// taken from the cursor.
#include "ui_drawing/window_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

TEST(WindowAnimationTest, OpensFromTheAnchorAndClosesIntoItAfterTheMouseMoved) {
  WindowAnchor anchor;
  SetAnchorFromCursor(anchor, ScreenPoint{500, 300});
  MockAnimationSystem system;
  EXPECT_CALL(system, WindowRectangle(kWindow)).WillRepeatedly(Return(kWindowRect));
  {
    testing::InSequence order;
    EXPECT_CALL(system, DrawAnimatedRects(kWindow, kIdAniCaption, gfx::Rect{500, 300, 500, 300}, kWindowRect));
    EXPECT_CALL(system, DrawAnimatedRects(kWindow, kIdAniCaption, kWindowRect, gfx::Rect{500, 300, 500, 300}));
  }
  AnimateOpen(system, kWindow, anchor);
  // The cursor moves on, but nothing sets the anchor again: the close goes back to (500, 300).
  AnimateClose(system, kWindow, anchor);
}

TEST(WindowAnimationTest, UnreadableCursorAnimatesFromTheScreensTopLeft) {
  WindowAnchor anchor;
  SetAnchorFromCursor(anchor, ScreenPoint{500, 300});
  SetAnchorFromCursor(anchor, std::nullopt);
  MockAnimationSystem system;
  EXPECT_CALL(system, WindowRectangle(kWindow)).WillRepeatedly(Return(kWindowRect));
  EXPECT_CALL(system, DrawAnimatedRects(kWindow, kIdAniCaption, gfx::Rect{0, 0, 0, 0}, kWindowRect));
  EXPECT_CALL(system, DrawAnimatedRects(kWindow, kIdAniCaption, kWindowRect, gfx::Rect{0, 0, 0, 0}));
  AnimateOpen(system, kWindow, anchor);
  AnimateClose(system, kWindow, anchor);
}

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
