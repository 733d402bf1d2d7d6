// The settings window's hand: its hot spot is the fingertip, it reads on any background, and its
// planes are laid out as the system's monochrome cursors are.
#include "config_ui/resources/hand_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor::config_ui {
namespace {

CursorPixel At(const HandCursorPixels& p, int x, int y) {
  if (x < 0 || y < 0 || x >= kHandCursorSize || y >= kHandCursorSize) return CursorPixel::Clear;
  return p[static_cast<std::size_t>(y * kHandCursorSize + x)];
}

TEST(HandCursorTest, HotSpotIsTheFingertipAtTheTopOfTheHand) {
  const HandCursorPixels hand = PaintHandCursor();
  EXPECT_EQ(At(hand, kHandHotSpotX, kHandHotSpotY), CursorPixel::Black);
  for (int y = 0; y < kHandHotSpotY; ++y)
    for (int x = 0; x < kHandCursorSize; ++x) EXPECT_EQ(At(hand, x, y), CursorPixel::Clear) << x << "," << y;
  // The finger below the tip: white between black sides for a good way down.
  for (int y = kHandHotSpotY + 1; y < 10; ++y) {
    EXPECT_EQ(At(hand, kHandHotSpotX, y), CursorPixel::White) << y;
    EXPECT_EQ(At(hand, kHandHotSpotX - 3, y), CursorPixel::Clear) << y;
    EXPECT_EQ(At(hand, kHandHotSpotX + 3, y), CursorPixel::Clear) << y;
  }
}

TEST(HandCursorTest, OneShapeWithABlackOutlineAroundWhite) {
  const HandCursorPixels hand = PaintHandCursor();
  int white = 0, opaque = 0;
  for (int y = 0; y < kHandCursorSize; ++y)
    for (int x = 0; x < kHandCursorSize; ++x) {
      const CursorPixel p = At(hand, x, y);
      if (p == CursorPixel::Clear) continue;
      ++opaque;
      white += p == CursorPixel::White;
      const bool besideClear = At(hand, x - 1, y) == CursorPixel::Clear || At(hand, x + 1, y) == CursorPixel::Clear ||
                               At(hand, x, y - 1) == CursorPixel::Clear || At(hand, x, y + 1) == CursorPixel::Clear;
      if (besideClear) {
        EXPECT_EQ(p, CursorPixel::Black) << "outline at " << x << "," << y;
      }
    }
  EXPECT_GT(white, 150);
  // Every opaque pixel is reached from the hot spot: no stray dots.
  std::vector<bool> seen(hand.size());
  std::vector<std::pair<int, int>> todo{{kHandHotSpotX, kHandHotSpotY}};
  int reached = 0;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (At(hand, x, y) == CursorPixel::Clear || seen[static_cast<std::size_t>(y * kHandCursorSize + x)]) continue;
    seen[static_cast<std::size_t>(y * kHandCursorSize + x)] = true;
    ++reached;
    todo.insert(todo.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
  }
  EXPECT_EQ(reached, opaque);
}

TEST(HandCursorTest, PlanesHoldEachPixelInItsBitLeftmostHighest) {
  HandCursorPixels pixels{};
  pixels[0] = CursorPixel::Black;
  pixels[9] = CursorPixel::White;
  pixels[kHandCursorSize + 7] = CursorPixel::Black;  // row 1, x 7
  const CursorPlanes planes = ToCursorPlanes(pixels);
  EXPECT_EQ(planes.andPlane[0], 0x7F);  // pixel 0 opaque, 1..7 clear
  EXPECT_EQ(planes.xorPlane[0], 0x00);
  EXPECT_EQ(planes.andPlane[1], 0xBF);  // pixel 9 opaque
  EXPECT_EQ(planes.xorPlane[1], 0x40);  // and white
  EXPECT_EQ(planes.andPlane[4], 0xFE);  // row 1 starts at byte 4
  EXPECT_EQ(planes.andPlane[127], 0xFF);
}

}  // namespace
}  // namespace vantor::config_ui
