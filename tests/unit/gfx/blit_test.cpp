// BitBlt and FillRect: clipping on both surfaces, negative and extreme sizes, every operation,
// overlapping rectangles within one memory, strided wrapped surfaces.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "gfx/raster_ops.h"
#include "unit/gfx/gfx_test_util.h"
#include "unit/case_name.h"

namespace vantor::gfx {
namespace {

using testing::Numbered;
using testing::Row;

// One row, so each case reads as the destination after the call: 0 untouched, n = source pixel n.
struct BlitCase {
  const char* what;
  int dx, w, sx;
  std::vector<Pixel> expected;
};

class BlitClipTest : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitClipTest, CopiesOnlyWhatBothSurfacesHold) {
  const BlitCase& c = GetParam();
  Surface dst(6, 1), src = Numbered(5, 1);
  BitBlt(dst, c.dx, 0, c.w, 1, src, c.sx, 0, Rop::SrcCopy);
  EXPECT_EQ(Row(dst, 0), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlitClipTest,
    ::testing::Values(BlitCase{"inside", 1, 3, 1, {0, 2, 3, 4, 0, 0}},
                      BlitCase{"destination starts left of the surface", -2, 5, 0, {3, 4, 5, 0, 0, 0}},
                      BlitCase{"source starts left of the surface", 1, 4, -2, {0, 0, 0, 1, 2, 0}},
                      BlitCase{"runs past both right edges", 4, 9, 3, {0, 0, 0, 0, 4, 5}},
                      // A negative width covers origin + width + 1 .. origin, on both surfaces.
                      BlitCase{"negative width", 4, -3, 3, {0, 0, 2, 3, 4, 0}},
                      BlitCase{"zero width", 1, 0, 0, {0, 0, 0, 0, 0, 0}},
                      BlitCase{"entirely outside", 7, 3, 0, {0, 0, 0, 0, 0, 0}},
                      BlitCase{"extreme width", 0, INT_MAX, 0, {1, 2, 3, 4, 5, 0}},
                      BlitCase{"extreme negative width", 5, INT_MIN, 4, {0, 1, 2, 3, 4, 5}},
                      BlitCase{"origin at INT_MIN", INT_MIN, INT_MAX, 0, {0, 0, 0, 0, 0, 0}},
                      BlitCase{"mirrored from INT_MAX reaches back to 0", INT_MAX, INT_MIN, INT_MAX, {1, 2, 3, 4, 5, 0}}),
    [](const auto& info) { return testing_names::CaseName(info.param.what); });

TEST(BitBlt, ClipsRowsAsColumns) {
  Surface dst(2, 3), src = Numbered(2, 3);
  BitBlt(dst, 0, -1, 2, 9, src, 0, 0, Rop::SrcCopy);
  EXPECT_EQ(Row(dst, 0), (std::vector<Pixel>{1001, 1002}));
  EXPECT_EQ(Row(dst, 1), (std::vector<Pixel>{2001, 2002}));
  EXPECT_EQ(Row(dst, 2), (std::vector<Pixel>{0, 0}));
}

TEST(BitBlt, AppliesTheOperationToEveryPixel) {
  Surface dst(3, 2, 0x0F0F0F0F), src(3, 2, 0x00FF00F0);
  BitBlt(dst, 0, 0, 3, 2, src, 0, 0, Rop::MergePaint);
  for (int y = 0; y < 2; ++y) EXPECT_EQ(Row(dst, y), (std::vector<Pixel>(3, 0xFF0FFF0Fu)));
}

TEST(BitBlt, UnknownOperationDrawsNothing) {
  Surface dst(2, 1, 5), src(2, 1, 9);
  BitBlt(dst, 0, 0, 2, 1, src, 0, 0, static_cast<Rop>(17));
  EXPECT_EQ(Row(dst, 0), (std::vector<Pixel>{5, 5}));
}

// Within one surface overlapping rectangles read the source as it was before the call, in
// every direction; a naive row loop would smear the rows it has just written.
TEST(BitBlt, OverlapWithinOneSurfaceReadsTheOriginal) {
  for (int shiftY = -1; shiftY <= 1; ++shiftY)
    for (int shiftX = -2; shiftX <= 2; ++shiftX) {
      Surface s = Numbered(6, 4), original = s, expected = s;
      for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 4; ++x) expected.at(x + shiftX, y + shiftY) ^= original.at(x, y);
      BitBlt(s, 2 + shiftX, 1 + shiftY, 2, 2, s, 2, 1, Rop::SrcInvert);
      EXPECT_EQ(s, expected) << shiftX << "," << shiftY;
    }
}

TEST(BitBlt, WrappedMemoryHonoursTheStride) {
  std::vector<Pixel> memory(4 * 2, 7);  // 3 pixels wide, stride 4
  Surface dst = Surface::Wrap(memory.data(), 3, 2, 4), src = Numbered(3, 2);
  BitBlt(dst, 0, 0, 3, 2, src, 0, 0, Rop::SrcCopy);
  EXPECT_EQ(memory, (std::vector<Pixel>{1, 2, 3, 7, 1001, 1002, 1003, 7}));
}

// Two surfaces wrapping the same memory overlap as one surface does.
TEST(BitBlt, OverlapThroughTwoWrapsOfOneMemory) {
  Surface original = Numbered(5, 1);
  std::vector<Pixel> memory(original.row(0), original.row(0) + 5);
  Surface a = Surface::Wrap(memory.data(), 5, 1, 5), b = Surface::Wrap(memory.data(), 5, 1, 5);
  BitBlt(a, 1, 0, 4, 1, b, 0, 0, Rop::SrcCopy);
  EXPECT_EQ(memory, (std::vector<Pixel>{1, 1, 2, 3, 4}));
  StretchBlt(b, 0, 0, 5, 1, a, 4, 0, -5, 1);  // mirrored in place: a plain loop would read its own output
  EXPECT_EQ(memory, (std::vector<Pixel>{4, 3, 2, 1, 1}));
}

TEST(Surface, WrapOfUnusableMemoryIsEmpty) {
  std::vector<Pixel> memory(8);
  EXPECT_TRUE(Surface::Wrap(memory.data(), 4, 2, 3).empty());
  EXPECT_TRUE(Surface::Wrap(memory.data(), -4, 2, 4).empty());
  EXPECT_TRUE(Surface::Wrap(nullptr, 4, 2, 4).empty());
  EXPECT_FALSE(Surface::Wrap(memory.data(), 4, 2, 4).empty());
}

// Rows a stride apart that is an odd number of 64-byte lines, never below the width; widths
// that cannot be padded keep their own.
TEST(Surface, StrideAcrossCacheSetsIsAnOddNumberOfLines) {
  const struct {
    int width, stride;
  } cases[] = {{1024, 1040}, {3840, 3856}, {1366, 1392}, {1920, 1936}, {2560, 2576}, {1, 16},
               {16, 16},     {17, 48},     {0, 0},       {-5, 0},      {INT_MAX, INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(StrideAcrossCacheSets(c.width), c.stride) << "width " << c.width;
  for (int width = 1; width <= 5000; ++width) {
    const int stride = StrideAcrossCacheSets(width);
    ASSERT_GE(stride, width);
    ASSERT_LT(stride, width + 32) << width;
    ASSERT_EQ(stride % 16, 0) << width;
    ASSERT_EQ(stride / 16 % 2, 1) << width;
  }
}

// A surface with padded rows holds and compares as one without; a copy of it is plain again.
TEST(Surface, ResizedWithAStrideKeepsItsPixelsInItsRows) {
  Surface padded;
  padded.ResizeWithStride(3, 2, 5, 9);
  EXPECT_EQ(padded.stride(), 5);
  BitBlt(padded, 0, 0, 3, 2, Numbered(3, 2), 0, 0, Rop::SrcCopy);
  EXPECT_EQ(padded, Numbered(3, 2));
  EXPECT_EQ(padded.row(1)[0], 1001u);
  EXPECT_EQ(padded.row(0)[3], 9u);  // the padding holds the fill
  const Surface copy = padded;
  EXPECT_EQ(copy.stride(), 3);
  EXPECT_EQ(copy, Numbered(3, 2));
  padded.ResizeWithStride(4, 1, 2);  // a stride below the width is the width
  EXPECT_EQ(padded.stride(), 4);
}

// The keeper of wrapped memory goes with the surface when it is moved and is let go when the
// surface ends, takes pixels of its own or is given others; a copy owns its pixels.
TEST(Surface, WrappedMemoryIsKeptAsLongAsTheSurface) {
  const Surface numbered = Numbered(3, 2);
  auto memory = std::make_shared<std::vector<Pixel>>(numbered.row(0), numbered.row(0) + 6);
  const std::weak_ptr<std::vector<Pixel>> watch = memory;
  Surface moved;
  {
    Surface wrapped = Surface::Wrap(memory->data(), 3, 2, 3, memory);
    memory.reset();
    moved = std::move(wrapped);
  }
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(moved, numbered);
  const Surface copy = moved;
  EXPECT_TRUE(copy.owns_pixels());
  moved.Resize(1, 1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(copy, numbered);

  auto second = std::make_shared<std::vector<Pixel>>(6, 5);
  const std::weak_ptr<std::vector<Pixel>> secondWatch = second;
  Surface holder = Surface::Wrap(second->data(), 3, 2, 3, second);
  second.reset();
  holder = Numbered(2, 2);
  EXPECT_TRUE(secondWatch.expired());
}

TEST(FillRect, ClipsAndAcceptsInvertedRectangles) {
  Surface s(4, 2);
  FillRect(s, {3, 5, -1, 1}, 9);
  EXPECT_EQ(Row(s, 0), (std::vector<Pixel>{0, 0, 0, 0}));
  EXPECT_EQ(Row(s, 1), (std::vector<Pixel>{9, 9, 9, 0}));
  FillRect(s, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 4);
  EXPECT_EQ(Row(s, 0), (std::vector<Pixel>{4, 4, 4, 4}));
}

TEST(BitBlt, EmptySurfacesAreHarmless) {
  Surface empty, src = Numbered(2, 2);
  BitBlt(empty, 0, 0, 2, 2, src, 0, 0, Rop::SrcCopy);
  Surface dst(2, 2);
  BitBlt(dst, 0, 0, 2, 2, empty, 0, 0, Rop::SrcAnd);
  StretchBlt(dst, 0, 0, 2, 2, empty, 0, 0, 2, 2);
  EXPECT_EQ(dst, Surface(2, 2));
}

}  // namespace
}  // namespace vantor::gfx
