// DrawFrameEdge: the rectangle built from a box's scale and the edge style and sides passed on.
#include "ui_drawing/frame_edge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantor::ui_drawing {
namespace {

class MockEdgeDrawer : public EdgeDrawer {
 public:
  MOCK_METHOD(void, DrawEdge, (const gfx::Rect&, unsigned, unsigned), (override));
};

TEST(FrameEdgeTest, RaisedEdgeAlongAllFourBordersOfThePreviewBox) {
  MockEdgeDrawer drawer;
  // Expects exactly one call with these arguments, checked when the mock is destroyed; it must be
  // set before DrawFrameEdge runs.
  EXPECT_CALL(drawer, DrawEdge(gfx::Rect{0, 0, 250, 180}, kEdgeRaised, kBfRect));
  DrawFrameEdge(drawer, BoxScale{0, 0, 250, 180}, kEdgeRaised);
}

TEST(FrameEdgeTest, ScaleValuesRoundToTheNearestIntegerWithHalvesToEven) {
  struct Case {
    BoxScale box;
    gfx::Rect expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Ties go to the even neighbour: -0.5 gives 0, -1.5 gives -2, 2.5 gives 2. Values beyond 32
  // bits, infinity included, clamp to the nearest limit, and NaN becomes 0.
  const Case cases[] = {
      {{0.4, 0.6, 152.5, 113.5}, {0, 1, 152, 114}},
      {{-0.5, -1.5, 2.5, 3.49}, {0, -2, 2, 3}},
      {{1e12, -1e12, inf, std::nan("")}, {2147483647, -2147483647 - 1, 2147483647, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameEdgeRect(c.box), c.expected) << c.box.ScaleWidth;
}

}  // namespace
}  // namespace vantor::ui_drawing
