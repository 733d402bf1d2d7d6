// Rounding halves to even: the exact cases at the halves and the 32-bit edges, agreement with the
// floating-point unit's own rounding over many values, and the integer division.
#include "units/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace vantor::units {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(RoundHalfEvenTest, SendsHalvesToTheEvenNeighbour) {
  struct Case {
    double v;
    std::int32_t rounded;
  };
  for (const Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{-2.5, -2},
                       Case{2.4999, 2}, Case{-2.5001, -3}, Case{-2147483648.0, kMin}, Case{2147483647.4, kMax}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(RoundHalfEvenToInt32(c.v), c.rounded);
    EXPECT_EQ(RoundHalfEven(c.v), static_cast<double>(c.rounded));
  }
}

TEST(RoundHalfEvenTest, NothingOutsideThirtyTwoBitsOrForNonNumbers) {
  for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), 3e9, 2147483647.5, -2147483648.6}) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(RoundHalfEvenToInt32(v));
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_EQ(RoundHalfEven(1e300), 1e300);
}

// The callers used the floating-point unit's rounding (round to nearest, ties to even) before;
// the result must be the same for every value, halves and near-halves included.
TEST(RoundHalfEvenTest, AgreesWithTheDefaultFloatingPointRounding) {
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> wide(-1e7, 1e7);
  std::uniform_int_distribution<int> whole(-100000, 100000);
  for (int i = 0; i < 200000; ++i) {
    const double halves = whole(generator) + 0.5;
    for (double v : {wide(generator), halves, std::nextafter(halves, 0.0), std::nextafter(halves, 1e9)})
      ASSERT_EQ(RoundHalfEven(v), std::nearbyint(v)) << v;
  }
}

TEST(DivideRoundingHalfEvenTest, EverySignAndTheHalves) {
  struct Case {
    std::int64_t numerator, denominator, quotient;
  };
  for (const Case c : {Case{5, 2, 2}, Case{7, 2, 4}, Case{-5, 2, -2}, Case{-7, 2, -4}, Case{5, -2, -2},
                       Case{-7, -2, 4}, Case{14505 * 96, 1440, 967}, Case{1, 3, 0}, Case{2, 3, 1}, Case{-2, 3, -1},
                       Case{9, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.numerator << " / " << c.denominator);
    EXPECT_EQ(DivideRoundingHalfEven(c.numerator, c.denominator), c.quotient);
  }
}

}  // namespace
}  // namespace vantor::units
