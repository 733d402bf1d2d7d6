// The six skin pictures: their size, that they differ, and that each has the colours its look is
// known by (so that no two get swapped).
#include "controls/button_skin.h"

#include <gtest/gtest.h>

namespace vantor::controls {
namespace {

// Checks the picture of each skin in kAllSkins for its size, an empty top byte and a difference
// from the other skins, then samples left-hand pixels to tell the looks apart. The colour checks
// use margins and limits between channels, not exact values, so a shade can shift a little as long
// as its look stays recognisable.
TEST(ButtonSkinTest, SixDistinct64By25Pictures) {
  for (ButtonSkin a : kAllSkins) {
    const gfx::Surface& picture = SkinPicture(a);
    ASSERT_EQ(picture.width(), kSkinWidth) << SkinName(a);
    ASSERT_EQ(picture.height(), kSkinHeight) << SkinName(a);
    for (int y = 0; y < kSkinHeight; ++y)
      for (int x = 0; x < kSkinWidth; ++x) ASSERT_EQ(picture.at(x, y) >> 24, 0u) << "24-bit colours only";
    for (ButtonSkin b : kAllSkins)
      if (a != b) {
        EXPECT_FALSE(SkinPicture(a) == SkinPicture(b)) << SkinName(a) << " vs " << SkinName(b);
      }
  }
  // A picture made anew has to match the one SkinPicture hands out.
  EXPECT_TRUE(MakeSkinPicture(ButtonSkin::Pressed) == SkinPicture(ButtonSkin::Pressed));
}

TEST(ButtonSkinTest, EachLookHasItsColoursInTheRing) {
  // Row 12 is the middle of the 25 rows, clear of the corners; column 0 is the border and column 1
  // the ring just inside it.
  auto border = [](ButtonSkin s) { return SkinPicture(s).at(0, 12); };
  auto glow = [](ButtonSkin s) { return SkinPicture(s).at(1, 12); };
  const gfx::Pixel normal = border(ButtonSkin::Normal);
  EXPECT_GT(gfx::Blue(normal), gfx::Red(normal) + 40) << "dark blue border";
  EXPECT_LT(gfx::Red(normal), 80);
  for (ButtonSkin orange : {ButtonSkin::HighLight, ButtonSkin::HighLightSelect})
    EXPECT_GT(gfx::Red(glow(orange)), gfx::Blue(glow(orange)) + 100) << SkinName(orange);
  const gfx::Pixel selected = glow(ButtonSkin::Selected);
  EXPECT_GT(gfx::Blue(selected), gfx::Red(selected) + 40) << "light blue glow";
  const gfx::Pixel pressedGlow = glow(ButtonSkin::Pressed);
  EXPECT_LT(gfx::Green(pressedGlow), gfx::Green(glow(ButtonSkin::Normal))) << "a darker face";
  const gfx::Pixel grey = border(ButtonSkin::Disable);
  EXPECT_LE(std::abs(gfx::Red(grey) - gfx::Blue(grey)), 10) << "grey border";
}

}  // namespace
}  // namespace vantor::controls
