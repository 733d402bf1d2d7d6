// Straight alpha composed over the picture box's grey: exact at both ends, rounded between.
#include "pictures/transparency.h"

#include <gtest/gtest.h>

#include "pictures/picture_box.h"

namespace vantor::pictures {
namespace {

TEST(ComposeOverBackgroundTest, MixesByAlphaRoundedToNearest) {
  const gfx::Pixel grey = gfx::PixelFromColorRef(kPictureBoxGrey);  // 192, 192, 192
  struct Case {
    gfx::Pixel straight, want;
  } cases[] = {
      {0x00FF0000u, grey},                    // fully transparent: the grey, whatever the colour
      {0xFF123456u, 0x00123456u},             // opaque: itself, without the alpha byte
      {0x80FF0000u, gfx::MakePixel(224, 96, 96)},  // half: (255*128 + 192*127) / 255 = 223.6
      {0x40000000u, gfx::MakePixel(144, 144, 144)},  // a quarter of black: 192*191/255 = 143.8
      {0x01FFFFFFu, gfx::MakePixel(192, 192, 192)},  // 192.25: still the grey
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.straight);
    EXPECT_EQ(ComposeOverBackground(c.straight, grey), c.want);
  }
}

}  // namespace
}  // namespace vantor::pictures
