// Every operation on random mixes of ordinary and extreme int coordinates: nothing may be written
// outside the surfaces (the debug build's row() checks and the sanitizer build catch any stray
// access), and a guard band around a wrapped surface stays untouched.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "gfx/raster_ops.h"
#include "unit/gfx/gfx_test_util.h"

namespace vantor::gfx {
namespace {

TEST(ExtremeInput, NoOperationWritesOutsideItsSurface) {
  testing::TestRandom random(99);
  const int extremes[] = {INT_MIN, INT_MIN + 1, -1000000, -2, -1, 0, 1, 2, 7, 15, 16, 1000000, INT_MAX - 1, INT_MAX};
  auto pick = [&] {
    return random.Between(0, 2) == 0 ? random.Between(-20, 40) : extremes[random.Between(0, 13)];
  };
  constexpr Pixel kGuard = 0xDEADBEEF;
  // A 16 x 12 surface inside a 20 x 16 block of memory whose border must survive.
  std::vector<Pixel> memory(20 * 16, kGuard);
  Surface dst = Surface::Wrap(memory.data() + 2 * 20 + 2, 16, 12, 20);
  Surface src(9, 7);
  testing::FillRandom(src, random);
  for (int c = 0; c < 3000; ++c) {
    const int a = pick(), b = pick(), w = pick(), h = pick(), sx = pick(), sy = pick();
    switch (c % 5) {
      case 0: BitBlt(dst, a, b, w, h, src, sx, sy, static_cast<Rop>(c % 6)); break;
      case 1: StretchBlt(dst, a, b, w, h, src, sx, sy, pick(), pick()); break;
      case 2: DrawLine(dst, a, b, w, h, static_cast<Pixel>(c)); break;
      case 3: FillEllipse(dst, a, b, w, h, 1, 2); break;
      case 4: FillRect(dst, {a, b, w, h}, 3); break;
    }
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x)
      if (x < 2 || x >= 18 || y < 2 || y >= 14) {
        ASSERT_EQ(memory[y * 20 + x], kGuard) << x << "," << y;
      }
}

}  // namespace
}  // namespace vantor::gfx
