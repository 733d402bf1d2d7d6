#include "config_ui/resources/settings_art.h"

#include <gtest/gtest.h>

#include "gfx/raster_ops.h"

namespace vantor::config_ui {
namespace {

using gfx::MakePixel;

TEST(SettingsArtTest, PlateStampedThroughItsMaskKeepsTheTextureAroundTheCorners) {
  const gfx::Surface plate = PaintHeadingPlate(), mask = PaintHeadingPlateMask();
  ASSERT_EQ(plate.width(), kPlateWidth);
  ASSERT_EQ(plate.height(), kPlateHeight);
  ASSERT_EQ(mask.width(), kPlateWidth);
  // Stamp onto a known texture colour as the settings window does: SRCAND mask, SRCPAINT plate.
  const gfx::Pixel texture = MakePixel(90, 160, 40);
  gfx::Surface panel(kPlateWidth, kPlateHeight, texture);
  gfx::BitBlt(panel, 0, 0, kPlateWidth, kPlateHeight, mask, 0, 0, gfx::Rop::SrcAnd);
  gfx::BitBlt(panel, 0, 0, kPlateWidth, kPlateHeight, plate, 0, 0, gfx::Rop::SrcPaint);
  for (auto [x, y] : {std::pair{0, 0}, {kPlateWidth - 1, 0}, {0, kPlateHeight - 1}, {kPlateWidth - 1, kPlateHeight - 1}})
    EXPECT_EQ(panel.at(x, y), texture) << "corner " << x << "," << y;
  // Inside, the plate alone shows: light grey, not mixed with the texture.
  for (int x = 10; x < kPlateWidth - 10; x += 7) {
    const gfx::Pixel p = panel.at(x, kPlateHeight / 2);
    EXPECT_EQ(p, plate.at(x, kPlateHeight / 2));
    EXPECT_GT(gfx::Red(p), 180);
    EXPECT_NEAR(gfx::Red(p), gfx::Green(p), 8);
  }
  // Wherever the mask lets the texture through, the plate adds nothing to it.
  for (int y = 0; y < kPlateHeight; ++y)
    for (int x = 0; x < kPlateWidth; ++x)
      if (mask.at(x, y) == MakePixel(255, 255, 255)) {
        EXPECT_EQ(plate.at(x, y), 0u) << x << "," << y;
      }
}

TEST(SettingsArtTest, MarbleStripIsLightGreyAndSized) {
  const gfx::Surface marble = PaintMarbleStrip();
  ASSERT_EQ(marble.width(), kMarbleWidth);
  ASSERT_EQ(marble.height(), kMarbleHeight);
  long sum = 0;
  int darkest = 255;
  for (int y = 0; y < kMarbleHeight; ++y)
    for (int x = 0; x < kMarbleWidth; ++x) {
      sum += gfx::Green(marble.at(x, y));
      darkest = std::min<int>(darkest, gfx::Green(marble.at(x, y)));
    }
  const double mean = double(sum) / (kMarbleWidth * kMarbleHeight);
  EXPECT_GT(mean, 190);   // light grey overall, so black captions stay legible on it
  EXPECT_LT(darkest, mean - 25);  // with visible veins, not a flat fill
}

TEST(SettingsArtTest, MarksShowTheirStateInTheMiddle) {
  const gfx::Surface empty = PaintOptionMark(false), ball = PaintOptionMark(true);
  const gfx::Surface off = PaintToggleMark(false), on = PaintToggleMark(true);
  ASSERT_EQ(ball.width(), kOptionMarkSize);
  ASSERT_EQ(on.width(), kToggleMarkSize);
  EXPECT_EQ(empty.at(6, 6), MakePixel(255, 255, 255));
  EXPECT_GT(gfx::Red(ball.at(6, 7)), 150);
  EXPECT_LT(gfx::Green(ball.at(6, 7)), 120);  // red
  EXPECT_EQ(off.at(5, 5), MakePixel(255, 255, 255));
  EXPECT_GT(gfx::Blue(on.at(5, 5)), 180);
  EXPECT_LT(gfx::Red(on.at(5, 5)), 120);  // blue
  // The frames are the same in both states, so switching changes only the inside.
  for (int i = 0; i < kOptionMarkSize; ++i) EXPECT_EQ(empty.at(i, 0), ball.at(i, 0));
  for (int i = 0; i < kToggleMarkSize; ++i) EXPECT_EQ(off.at(0, i), on.at(0, i));
}

// A greyed mark is grey and paler than its own mark everywhere the mark is not white, and on and
// off still differ in the middle.
TEST(SettingsArtTest, GreyedMarksArePaleGreyAndKeepTheirState) {
  const gfx::Surface off = PaintToggleMark(false), on = PaintToggleMark(true);
  const gfx::Surface greyOff = PaintGreyedMark(off), greyOn = PaintGreyedMark(on);
  ASSERT_EQ(greyOn.width(), kToggleMarkSize);
  ASSERT_EQ(greyOn.height(), kToggleMarkSize);
  for (int y = 0; y < kToggleMarkSize; ++y)
    for (int x = 0; x < kToggleMarkSize; ++x) {
      const gfx::Pixel p = greyOn.at(x, y), own = on.at(x, y);
      EXPECT_TRUE(gfx::Red(p) == gfx::Green(p) && gfx::Green(p) == gfx::Blue(p)) << x << "," << y;
      EXPECT_GE(gfx::Red(p), 128) << x << "," << y;
      if (own != MakePixel(255, 255, 255)) {
        EXPECT_GT(gfx::Red(p) + gfx::Green(p) + gfx::Blue(p), gfx::Red(own) + gfx::Green(own) + gfx::Blue(own))
            << x << "," << y;
      }
    }
  EXPECT_LT(gfx::Red(greyOn.at(5, 5)) + 30, gfx::Red(greyOff.at(5, 5)));
  EXPECT_LT(gfx::Red(greyOff.at(0, 0)), 255) << "the frame stays visible";
}

}  // namespace
}  // namespace vantor::config_ui
