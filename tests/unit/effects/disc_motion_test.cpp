// Disc placement, edge bounces and collisions, in twips.
#include "effects/disc_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/disc_geometry.h"
#include "fakes/fake_clock.h"

namespace vantor::effects {
namespace {

// Checks how discs are placed in a window, moved and turned at its edges, and driven apart when
// they touch, with positions and speeds in twips. All three steps work on one DiscField:
// PlaceDiscs fills it, CollideDiscs replaces the speeds of a pair whose centres are at most 2550
// apart, and MoveDiscs applies the speeds. Collisions and placing draw from a ProgramRandom, so
// tests either allow a range of results or compare generator states. The scale here is 1440 / 96 =
// 15 twips per pixel.
const units::TwipsScale k96 = units::TwipsScale::ForDpi(96, 96);

// The third disc stands still far off and only fills the field; the collision tests pair discs 0
// and 1.
DiscField TwoDiscs(Disc a, Disc b) {
  DiscField field;
  field.Discs = {a, b, Disc{50000, 50000, 0, 0}};
  return field;
}

// The whole pixel multiplier a collision gave one axis of a speed.
double Multiplier(float speed, double tpp) { return std::fabs(speed) / tpp; }

class CollideDiscsTest : public ::testing::Test {
 protected:
  // Bearings and angle conversions use the Pi that InitPi stores, so it has to be set before a
  // collision is worked out.
  void SetUp() override { InitPi(); }
  platform::ProgramRandom random{42};
};

TEST_F(CollideDiscsTest, TouchingAtExactly2550PushesBothApartAlongTheLine) {
  // The discs are the same size, so the distance between their corners, 3550 - 1000 = 2550, is
  // also that between their centres.
  DiscField field = TwoDiscs({1000, 1000, 1, 1}, {3550, 1000, 1, 1});
  CollideDiscs(field, 0, 1, k96, random);
  const Disc& left = field.Discs[0];
  const Disc& right = field.Discs[1];
  EXPECT_LT(left.DX, 0);
  EXPECT_GT(right.DX, 0);
  // Not exactly 0, because the direction is worked out with a rounded Pi.
  EXPECT_NEAR(left.DY, 0, 0.01);
  EXPECT_NEAR(right.DY, 0, 0.01);
  for (float dx : {left.DX, right.DX}) {
    // A push is a whole number of pixels from 5 to 8, so here a speed of 75 to 120 twips.
    const double m = Multiplier(dx, 15);
    EXPECT_NEAR(m, std::round(m), 1e-4);
    EXPECT_GE(std::round(m), 5);
    EXPECT_LE(std::round(m), 8);
  }
  EXPECT_NEAR(field.CollisionBearing, 270.0, 1e-9);  // the last bearing: from disc 1 back to disc 0
}

TEST_F(CollideDiscsTest, At2551NothingChanges) {
  DiscField field = TwoDiscs({1000, 1000, 1, 2}, {3551, 1000, 3, 4});
  // A copy of the generator; equal states afterwards show that nothing was drawn.
  const platform::ProgramRandom before = random;
  CollideDiscs(field, 0, 1, k96, random);
  EXPECT_EQ(field.Discs[0].DX, 1);
  EXPECT_EQ(field.Discs[0].DY, 2);
  EXPECT_EQ(field.Discs[1].DX, 3);
  EXPECT_EQ(field.Discs[1].DY, 4);
  EXPECT_EQ(random.state(), before.state());  // no draws either
}

TEST_F(CollideDiscsTest, DiagonalDistanceOf2550CountsAsTouching) {
  // 1530, 2040 is a 3-4-5 triangle with a long side of exactly 2550.
  DiscField field = TwoDiscs({0, 0, 0, 0}, {1530, 2040, 0, 0});
  CollideDiscs(field, 0, 1, k96, random);
  EXPECT_LT(field.Discs[0].DX, 0);
  EXPECT_LT(field.Discs[0].DY, 0);
  EXPECT_GT(field.Discs[1].DX, 0);
  EXPECT_GT(field.Discs[1].DY, 0);
}

TEST_F(CollideDiscsTest, CentresAreRoundedHalvesToEvenBeforeMeasuring) {
  // Centres 1275.5 and 3826.5 round to 1276 and 3826: 2550 apart, though really 2551.
  DiscField field = TwoDiscs({0.5f, 0, 0, 0}, {2551.5f, 0, 0, 0});
  CollideDiscs(field, 0, 1, k96, random);
  EXPECT_LT(field.Discs[0].DX, 0);
}

// The bearing between equal points is 180, straight down, and a disc is sent the opposite way to
// its bearing. Both discs get the same bearing, so both go up, by at least 5 * 15 = 75 twips.
TEST_F(CollideDiscsTest, CoincidingCentresSendBothDiscsUpwards) {
  DiscField field = TwoDiscs({2000, 2000, 0, 0}, {2000, 2000, 0, 0});
  CollideDiscs(field, 0, 1, k96, random);
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(field.Discs[i].DY, -5 * 15 + 0.01);
    EXPECT_NEAR(field.Discs[i].DX, 0, 0.01);
  }
  EXPECT_NEAR(field.CollisionBearing, 180.0, 1e-9);
}

TEST_F(CollideDiscsTest, WorksWhereCentresPassThe16BitRange) {
  // A 4K screen is 57600 twips wide; these centres are beyond 32767.
  DiscField field = TwoDiscs({50000, 1000, 0, 0}, {52000, 1000, 0, 0});
  CollideDiscs(field, 0, 1, k96, random);
  EXPECT_LT(field.Discs[0].DX, 0);
  EXPECT_GT(field.Discs[1].DX, 0);
}

TEST_F(CollideDiscsTest, SpeedsUseEachAxisOwnTwipsPerPixel) {
  const units::TwipsScale tpp = units::TwipsScale::ForDpi(144, 72);  // 10 and 20 twips per pixel
  DiscField field = TwoDiscs({0, 0, 0, 0}, {0, 2000, 0, 0});  // straight below
  CollideDiscs(field, 0, 1, tpp, random);
  // Dividing by the y axis's 20 gives 5 to 8 only if that axis's scale was used; with the x axis's
  // 10 the quotient would be 2.5 to 4.
  const double m = Multiplier(field.Discs[0].DY, 20);
  EXPECT_NEAR(m, std::round(m), 1e-4);
  EXPECT_GE(std::round(m), 5);
  EXPECT_LE(std::round(m), 8);
  EXPECT_LT(field.Discs[0].DY, 0);
}

TEST_F(CollideDiscsTest, AnUnmeasurableCentreIsNoCollision) {
  DiscField field = TwoDiscs({std::nanf(""), 0, 1, 1}, {0, 0, 2, 2});
  CollideDiscs(field, 0, 1, k96, random);
  EXPECT_EQ(field.Discs[1].DX, 2);
  // Both discs are at the same spot, which would count as touching, but 3e9 is past the 32-bit
  // limit of 2147483647.
  field = TwoDiscs({3e9f, 0, 1, 1}, {3e9f, 0, 2, 2});
  CollideDiscs(field, 0, 1, k96, random);
  EXPECT_EQ(field.Discs[1].DX, 2);
}

TEST_F(CollideDiscsTest, OverlappingDiscsAreDrivenApart) {
  DiscField field = TwoDiscs({5000, 5000, 0, 0}, {5100, 5050, 0, 0});
  const auto distance = [&] {
    return std::hypot(field.Discs[0].X - field.Discs[1].X, field.Discs[0].Y - field.Discs[1].Y);
  };
  int ticks = 0;
  // The limit of 60 ticks ends the loop even if the discs never part; the check after it then
  // fails.
  while (distance() <= kDiscSizeTwips && ticks < 60) {
    CollideDiscs(field, 0, 1, k96, random);
    // The window is so large that no edge turns the discs back while they separate.
    MoveDiscs(field, 100000, 100000);
    ++ticks;
  }
  EXPECT_GT(distance(), kDiscSizeTwips) << "still overlapping after " << ticks << " ticks";
}

TEST(PlaceDiscs, PutsEveryDiscWhollyInsideTheWindowWithAKnownSpeed) {
  const units::TwipsScale tpp = units::TwipsScale::ForDpi(96, 120);  // 15 and 12 twips per pixel
  // The window's size in twips, 6000 by 3600, which leaves X from 0 to 3450 and Y from 0 to 1050
  // for a disc of 2550.
  const std::int64_t w = 400 * 15, h = 300 * 12;
  fakes::FakeClock clock;
  platform::ProgramRandom random(7);
  for (int run = 0; run < 200; ++run) {
    // PlaceDiscs seeds from the clock, so a new time gives each run its own placing.
    clock.secondsSinceMidnight = run * 0.37;
    DiscField field;
    PlaceDiscs(field, w, h, tpp, random, clock);
    for (const Disc& d : field.Discs) {
      EXPECT_GE(d.X, 0);
      EXPECT_GE(d.Y, 0);
      EXPECT_LE(d.X, w - kDiscSizeTwips);
      EXPECT_LE(d.Y, h - kDiscSizeTwips);
      EXPECT_EQ(d.X, std::floor(d.X));
      // A speed is 5, 3, -7 or -4 pixels in twips of its own axis: 75, 45, -105 or -60 across, and
      // 60, 36, -84 or -48 down.
      EXPECT_TRUE(d.DX == 5 * 15 || d.DX == 3 * 15 || d.DX == -7 * 15 || d.DX == -4 * 15) << d.DX;
      EXPECT_TRUE(d.DY == 5 * 12 || d.DY == 3 * 12 || d.DY == -7 * 12 || d.DY == -4 * 12) << d.DY;
    }
  }
}

TEST(PlaceDiscs, ReseedsFromTheClockAndDrawsFourTimesPerDisc) {
  fakes::FakeClock clock;
  clock.secondsSinceMidnight = 4321;
  // Both start from 99 so that they are in the same state when they are reseeded.
  platform::ProgramRandom random(99), replica(99);
  DiscField field;
  PlaceDiscs(field, 20000, 20000, k96, random, clock);

  replica.Reseed(4321);
  // The draws are made in the order written, the first for X and the second for Y.
  const double rx = replica.Next(), ry = replica.Next();
  // There are 17451 whole positions, 0 to 17450; without the + 1 the last one could not be drawn.
  EXPECT_EQ(field.Discs[0].X, std::floor((20000 - 2550 + 1) * rx));
  EXPECT_EQ(field.Discs[0].Y, std::floor((20000 - 2550 + 1) * ry));
  // Ten more draws after the two above make 12, four for each of the three discs.
  for (int draw = 2; draw < 12; ++draw) replica.Next();
  EXPECT_EQ(random.state(), replica.state());
}

struct BounceCase {
  const char* name;
  float x, dx;
  float expectedX, expectedDx;
};

class MoveDiscsBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(MoveDiscsBounce, TurnsInwardsOnlyPastAnEdge) {
  const BounceCase c = GetParam();
  const std::int64_t w = 10000;  // the disc's rightmost allowed X is 7450
  DiscField field;
  // Both axes get the same numbers in a square window, so one row tests X and Y alike.
  field.Discs = {Disc{c.x, c.x, c.dx, c.dx}, Disc{3000, 3000, 0, 0}, Disc{3000, 3000, 0, 0}};
  MoveDiscs(field, w, w);
  EXPECT_EQ(field.Discs[0].DX, c.expectedDx);
  EXPECT_EQ(field.Discs[0].X, c.expectedX);
  EXPECT_EQ(field.Discs[0].DY, c.expectedDx);  // the y axis follows the same rules against H
  EXPECT_EQ(field.Discs[0].Y, c.expectedX);
}

// A disc exactly on an edge still moves, from 0 to -45, and so goes past it. On the next tick it
// is outside and heading out: it is put back on the edge at 0 with its speed turned to 45, and
// does not move further in that tick. The right edge works the same way around 7450.
INSTANTIATE_TEST_SUITE_P(Edges, MoveDiscsBounce,
                         ::testing::Values(BounceCase{"inside", 100, 45, 145, 45},
                                           BounceCase{"onLeftEdge", 0, -45, -45, -45},
                                           BounceCase{"pastLeftEdge", -45, -45, 0, 45},
                                           BounceCase{"onRightEdge", 7450, 45, 7495, 45},
                                           BounceCase{"pastRightEdge", 7495, 45, 7450, -45},
                                           // Already heading back in (a collision's doing): keeps going in.
                                           BounceCase{"pastLeftEdgeHeadingIn", -45, 30, -15, 30},
                                           BounceCase{"pastRightEdgeHeadingIn", 7495, -30, 7465, -30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantor::effects
