// The bit-field bitmap decoder on bitmaps written here: masks in unusual places and widths (the
// red channel in the top byte, a 3-bit green), rows either way up, a reduction, and the files it
// must leave to the system codec or refuse.
#include "pictures/bitfield_bmp.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "unit/pictures/picture_bytes.h"

namespace vantor::pictures {
namespace {

using testing::Bytes;

struct BmpShape {
  int width = 2, height = 2;  // negative height: rows top first
  int bits = 32;
  std::uint32_t compression = 3;
  std::uint32_t infoSize = 40;
  std::array<std::uint32_t, 3> masks = {0xFF000000u, 0x00000FF0u, 0x00FF0000u};  // red, green, blue
};

// A bitmap of the given pixel values, listed top row first whichever way the file stores them.
Bytes Bmp(const BmpShape& s, const std::vector<std::uint32_t>& values) {
  const int w = s.width, h = s.height < 0 ? -s.height : s.height;
  const int stride = (w * s.bits + 31) / 32 * 4;
  const std::uint32_t offset = 14 + s.infoSize + (s.infoSize == 40 ? 12 : 0);
  Bytes b = {'B', 'M'};
  testing::Le32(b, offset + static_cast<std::uint32_t>(stride * h));
  testing::Le32(b, 0);
  testing::Le32(b, offset);
  testing::Le32(b, s.infoSize);
  testing::Le32(b, static_cast<std::uint32_t>(w));
  testing::Le32(b, static_cast<std::uint32_t>(s.height));
  testing::Le16(b, 1);
  testing::Le16(b, static_cast<std::uint32_t>(s.bits));
  testing::Le32(b, s.compression);
  for (int i = 0; i < 5; ++i) testing::Le32(b, 0);  // image size, densities, colours
  for (const std::uint32_t m : s.masks) testing::Le32(b, m);  // after the header, or its own fields
  b.resize(offset, 0);
  for (int row = 0; row < h; ++row) {
    const int y = s.height < 0 ? row : h - 1 - row;  // stored bottom row first unless top-down
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = values[static_cast<std::size_t>(y * w + x)];
      if (s.bits == 32) testing::Le32(b, v);
      else testing::Le16(b, v);
    }
    b.resize(b.size() + static_cast<std::size_t>(stride - w * s.bits / 8), 0);
  }
  return b;
}

std::vector<gfx::Pixel> PixelsOf(const gfx::Surface& s) {
  std::vector<gfx::Pixel> out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) out.push_back(s.at(x, y));
  return out;
}

TEST(BitfieldBmpTest, ChannelsComeFromWhereTheirMasksLie) {
  // Red in the top byte, green in bits 4-11, blue in bits 16-23, as a test suite's 32-bit file
  // has them; then 16 bits with 2, 3 and 1 bits a channel, widened by rounding.
  const std::vector<std::uint32_t> wide = {0xFF000000u, 0x00000FF0u, 0x00FF0000u, 0x80000A50u};
  const std::vector<gfx::Pixel> wideWant = {gfx::MakePixel(255, 0, 0), gfx::MakePixel(0, 255, 0),
                                            gfx::MakePixel(0, 0, 255), gfx::MakePixel(128, 0xA5, 0)};
  const BmpShape narrowShape{.bits = 16, .masks = {0x30, 0x0E, 0x01}};
  const std::vector<std::uint32_t> narrow = {0x30, 0x0E, 0x01, 0x10 | 0x04 | 0x01};
  const std::vector<gfx::Pixel> narrowWant = {gfx::MakePixel(255, 0, 0), gfx::MakePixel(0, 255, 0),
                                              gfx::MakePixel(0, 0, 255), gfx::MakePixel(85, 73, 255)};
  struct Case {
    const char* name;
    BmpShape shape;
    const std::vector<std::uint32_t>& values;
    const std::vector<gfx::Pixel>& want;
  } cases[] = {
      {"32-bit, bottom row first", {}, wide, wideWant},
      {"32-bit, top row first", {.height = -2}, wide, wideWant},
      {"32-bit, V5 header", {.infoSize = 124}, wide, wideWant},
      {"32-bit, alpha bit fields", {.compression = 6}, wide, wideWant},
      {"16-bit, 2-3-1", narrowShape, narrow, narrowWant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<gfx::Surface> got = DecodeBitfieldBmp(Bmp(c.shape, c.values), 2, 2);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(PixelsOf(*got), c.want);
  }
}

TEST(BitfieldBmpTest, ShownSmallerIsAreaAveraged) {
  const Bytes file = Bmp({.width = 4, .height = 1, .masks = {0xFF0000u, 0xFF00u, 0xFFu}},
                         {0x000000u, 0x646464u, 0xC8C8C8u, 0xFFFFFFu});
  const std::optional<gfx::Surface> got = DecodeBitfieldBmp(file, 2, 1);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(PixelsOf(*got), (std::vector<gfx::Pixel>{gfx::MakePixel(50, 50, 50), gfx::MakePixel(228, 228, 228)}));
}

TEST(BitfieldBmpTest, OtherBitmapsAndDamagedOnesGiveNothing) {
  const std::vector<std::uint32_t> values(4, 0);
  Bytes cut = Bmp({}, values);
  cut.resize(cut.size() - 1);
  Bytes farOffset = Bmp({}, values);
  farOffset[10] = 0xFF;  // the pixels would start past the file's end
  farOffset[11] = 0xFF;
  struct Case {
    const char* name;
    Bytes file;
    int width = 2, height = 2;
  } cases[] = {
      {"plain 32-bit colours: the codec's", Bmp({.compression = 0}, values)},
      {"24 bits a pixel", Bmp({.bits = 24}, values)},
      {"an OS/2 header", Bmp({.infoSize = 64}, values)},
      {"a mask with a hole", Bmp({.masks = {0xF0F00000u, 0xFF00u, 0xFFu}}, values)},
      {"a mask of more than 16 bits", Bmp({.masks = {0xFFFFF000u, 0xF00u, 0xFFu}}, values)},
      {"pixels cut short", cut},
      {"pixels past the end", farOffset},
      {"asked larger than it is", Bmp({}, values), 3, 2},
      {"asked for nothing", Bmp({}, values), 0, 2},
      {"not a bitmap", Bytes(80, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodeBitfieldBmp(c.file, c.width, c.height).has_value());
  }
}

// Every byte of the headers and masks set to values that matter to the reader (run under the
// sanitizers, a read past the file shows here): nothing, or a picture of the asked size.
TEST(BitfieldBmpTest, DamagedHeadersGiveNothingOrAPictureOfTheAskedSize) {
  const Bytes good = Bmp({.width = 3, .height = 2}, std::vector<std::uint32_t>(6, 0x12345678u));
  for (std::size_t at = 0; at < 14 + 40 + 12; ++at)
    for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      Bytes file = good;
      file[at] = value;
      const std::optional<gfx::Surface> got = DecodeBitfieldBmp(file, 3, 2);
      if (got) {
        EXPECT_EQ(got->width(), 3) << at;
        EXPECT_EQ(got->height(), 2) << at;
      }
    }
}

}  // namespace
}  // namespace vantor::pictures
