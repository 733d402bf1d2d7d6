// Bearings, distances and the angle helpers, including the overflow cases (no distance, bearing 0).
#include "effects/disc_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include "unit/case_name.h"

namespace vantor::effects {
namespace {

// Checks the stored Pi, the angle conversions built on it, the bearing from one point to another
// and the rounded distance between them. InitPi has to run before the conversions and Bearing, so
// those tests call it first, except where an overflow returns 0; the distance tests do without it.
// The two limits below serve to push coordinate differences out of the 32-bit range.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The nearest float to Pi, about 8.7e-8 too large, widened without regaining the lost digits.
constexpr double kStoredPi = static_cast<double>(3.1415927f);

TEST(InitPi, StoresPiInSinglePrecision) {
  InitPi();
  EXPECT_EQ(DegToRad(180.0), kStoredPi);
  EXPECT_NE(DegToRad(180.0), 3.141592653589793);
}

TEST(AngleConversion, QuarterTurnsAreExactWithTheStoredPi) {
  InitPi();
  // The error cancels because the same Pi is used both ways. Half of the exact Pi would give about
  // 89.9999975.
  EXPECT_DOUBLE_EQ(RadToDeg(kStoredPi / 2), 90.0);
  EXPECT_DOUBLE_EQ(RadToDeg(kStoredPi), 180.0);
  EXPECT_DOUBLE_EQ(RadToDeg(DegToRad(37.5)), 37.5);
}

struct BearingCase {
  // Offsets from the point (1000, 1000), not coordinates; y grows downwards, so a negative y2 lies
  // above.
  std::int32_t x2, y2;
  double degrees;
};

class BearingFromOrigin : public ::testing::TestWithParam<BearingCase> {};

TEST_P(BearingFromOrigin, IsClockwiseFromStraightUp) {
  InitPi();
  const BearingCase c = GetParam();
  // Diagonals are off by about 1e-6 degrees: arctan is exact, the stored Pi is not.
  EXPECT_NEAR(Bearing(1000, 1000, 1000 + c.x2, 1000 + c.y2), c.degrees, 1e-5);
}

// Offset (0, 0) has no direction, yet it has a fixed answer of 180, which the collision of
// coinciding discs relies on.
INSTANTIATE_TEST_SUITE_P(Compass, BearingFromOrigin,
                         ::testing::Values(BearingCase{0, -50, 0}, BearingCase{50, 0, 90}, BearingCase{0, 50, 180},
                                           BearingCase{-50, 0, 270}, BearingCase{50, -50, 45},
                                           BearingCase{50, 50, 135}, BearingCase{-50, 50, 225},
                                           BearingCase{-50, -50, 315}, BearingCase{0, 0, 180}),
                         [](const auto& info) {
                           // Test names cannot contain a minus sign, so the offsets go through
                           // NumberName.
                           return "to_" + testing_names::NumberName(info.param.x2) + "_" +
                                  testing_names::NumberName(info.param.y2);
                         });

TEST(Bearing, StaysWithinAFullTurnForEveryDirection) {
  InitPi();
  // Steps of 3 from -40 run through -1 and 2 and skip 0, so the axes themselves are left to the
  // compass table.
  for (int dx = -40; dx <= 40; dx += 3)
    for (int dy = -40; dy <= 40; dy += 3) {
      const double b = Bearing(0, 0, dx, dy);
      EXPECT_GE(b, 0.0) << dx << "," << dy;
      EXPECT_LT(b, 360.0) << dx << "," << dy;
    }
  // Almost straight up from the left: a tiny negative angle that must not come out as 360.
  EXPECT_LT(Bearing(0, 0, -1, -100000000), 360.0);
}

TEST(Bearing, ReturnsZeroWhenADifferenceLeaves32Bits) {
  // The x difference is 4294967295, about twice what a signed 32-bit number holds.
  EXPECT_EQ(Bearing(kMin, 0, kMax, 10), 0.0);
  EXPECT_EQ(Bearing(0, kMax, 10, kMin), 0.0);
}

struct DistanceCase {
  std::int32_t x1, y1, x2, y2;
  // Empty when the distance cannot be given in 32 bits.
  std::optional<std::int32_t> expected;
};

class DistanceTable : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTable, RoundsHalvesToEven) {
  const DistanceCase c = GetParam();
  EXPECT_EQ(TryDistance(c.x1, c.y1, c.x2, c.y2), c.expected);
}

// For (kMax, kMax) each difference still fits, but the distance is about 3.04e9. For (40000,
// 30000) the result fits while the sum of squares, 2.5e9, is already past 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceTable,
    ::testing::Values(DistanceCase{0, 0, 3, 4, 5}, DistanceCase{3, 4, 0, 0, 5}, DistanceCase{0, 0, 2550, 0, 2550},
                      DistanceCase{0, 0, 1, 1, 1},          // 1.414
                      DistanceCase{0, 0, 1, 2, 2},          // 2.236
                      DistanceCase{0, 0, 40000, 30000, 50000},  // beyond the 16-bit range
                      DistanceCase{kMin, 0, kMax, 0, std::nullopt},  // difference beyond 32 bits
                      DistanceCase{0, 0, kMax, kMax, std::nullopt},  // result beyond 32 bits
                      DistanceCase{5, 5, 5, 5, 0}),
    [](const auto& info) {
      using testing_names::NumberName;
      const DistanceCase& c = info.param;
      return NumberName(c.x1) + "_" + NumberName(c.y1) + "_to_" + NumberName(c.x2) + "_" + NumberName(c.y2);
    });

}  // namespace
}  // namespace vantor::effects
