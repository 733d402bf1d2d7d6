// Start values and the per-tick swing of the disc parameters.
#include "effects/effect_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/effect_table.h"
#include "fakes/fake_clock.h"
#include "unit/case_name.h"

namespace vantor::effects {
namespace {

// The values disc 0 shows over the next `n` ticks.
std::vector<int> Swing(EffectParams& params, int effect, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    // The step comes before the reading, so the first entry is the value after one tick and the
    // start value itself is not in the result.
    StepEffectParams(params, effect);
    out.push_back(params.EffectParam[0]);
  }
  return out;
}

// Gives all three discs the same state; direction 0 rises and 1 falls.
EffectParams StartingAt(std::int16_t value, std::int16_t dir) {
  EffectParams p;
  p.EffectParam = {value, value, value};
  p.EffectParamDir = {dir, dir, dir};
  return p;
}

TEST(StepEffectParams, HoldsEachBoundForTwoTicksAtATurn) {
  EffectParams p = StartingAt(252, 0);
  // The third tick reaches 255 still rising. The fourth would make 256, so it is held at 255 and
  // only the direction turns, which is why the bound shows twice.
  EXPECT_EQ(Swing(p, kMetallic, 6), (std::vector<int>{253, 254, 255, 255, 254, 253}));
}

TEST(StepEffectParams, TheFirstFrameAlreadyShowsTheSteppedValue) {
  EffectParams p = StartingAt(100, 0);
  EXPECT_EQ(Swing(p, kMetallic, 1), (std::vector<int>{101}));
}

TEST(StepEffectParams, AStartOnTheBoundPointingOutwardsTurnsAtOnce) {
  EffectParams p = StartingAt(20, 0);
  // 20 is the upper bound here: the step to 21 is cut back to 20 and the direction turns, so 19
  // comes on the second tick.
  EXPECT_EQ(Swing(p, kCircularWave, 3), (std::vector<int>{20, 19, 18}));
  p = StartingAt(-15, 1);
  EXPECT_EQ(Swing(p, kSwirl, 3), (std::vector<int>{-15, -14, -13}));
}

TEST(StepEffectParams, ColourShiftSwingsWithAPeriodOf702Ticks) {
  EffectParams p = StartingAt(0, 0);
  // Two whole periods are recorded so that the second can be compared with the first. One period
  // is 350 ticks up to 350, one tick held there, 350 ticks down to 0 and one held there: 702.
  const std::vector<int> values = Swing(p, kColourShift, 702 * 2);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[349], 350);
  EXPECT_EQ(values[350], 350);
  EXPECT_EQ(values[351], 349);
  EXPECT_EQ(values[700], 0);
  EXPECT_EQ(values[701], 0);
  EXPECT_EQ(values[702], 1);
  for (int i = 0; i < 702; ++i) ASSERT_EQ(values[i], values[i + 702]) << i;
}

TEST(StepEffectParams, BrightnessClimbsTo100ThoughItStartsAtMost99) {
  EffectParams p = StartingAt(99, 0);
  // The start draw ends at 99 but the swing turns at 100, so the bound for stepping is one above
  // the highest start value.
  EXPECT_EQ(Swing(p, kBrightness, 3), (std::vector<int>{100, 100, 99}));
}

TEST(StepEffectParams, AValueLeftOutOfRangeIsClampedRisingOrWalksBackFalling) {
  EffectParams rising = StartingAt(300, 0);
  // A rising 300 becomes 301, is cut to the upper bound 100 and turns. A falling value is not held
  // to the upper bound, so below it goes to 299 and walks down one per tick.
  EXPECT_EQ(Swing(rising, kGreyScale, 2), (std::vector<int>{100, 99}));
  EffectParams falling = StartingAt(300, 1);
  EXPECT_EQ(Swing(falling, kGreyScale, 2), (std::vector<int>{299, 298}));
}

TEST(StepEffectParams, EachDiscMovesOnItsOwnDirection) {
  EffectParams p;
  // Disc 2 stands on the lower bound and falls, so it stays at 0 and turns, while the other two
  // move one step and keep their directions.
  p.EffectParam = {10, 10, 0};
  p.EffectParamDir = {0, 1, 1};
  StepEffectParams(p, kFragment);
  EXPECT_EQ(p.EffectParam, (std::array<std::int16_t, 3>{11, 9, 0}));
  EXPECT_EQ(p.EffectParamDir, (std::array<std::int16_t, 3>{0, 1, 0}));
}

TEST(StepEffectParams, EffectsWithoutAMovingParameterLeaveTheValuesAlone) {
  // 0, 17 and -1 are no effects at all and must be as harmless as the fixed ones.
  for (int effect : {0, 3, 4, 5, 6, 7, 10, 11, 17, -1}) {
    EffectParams p = StartingAt(42, 0);
    StepEffectParams(p, effect);
    EXPECT_EQ(p.EffectParam[0], 42) << effect;
    EXPECT_EQ(p.EffectParamDir[0], 0) << effect;
  }
}

struct StartCase {
  int effect;
  int low, high;  // the start values the table allows
};

class StartEffectParamsRange : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartEffectParamsRange, DrawsDirectionThenValuePerDiscWithinTheTable) {
  const StartCase c = GetParam();
  fakes::FakeClock clock;
  platform::ProgramRandom random(5);
  // Both start outside the range of a 16-bit value, so the first parameter read replaces them.
  int lowest = 1 << 20, highest = -(1 << 20);
  for (int run = 0; run < 2000; ++run) {
    clock.secondsSinceMidnight = run;
    EffectParams p;
    platform::ProgramRandom replica = random;
    StartEffectParams(p, c.effect, random, clock);
    replica.Reseed(run);
    for (int i = 0; i < 3; ++i) {
      // The same split as truncating twice the draw: 0.3 gives 0 and 0.5 gives 1.
      EXPECT_EQ(p.EffectParamDir[i], replica.Next() < 0.5f ? 0 : 1);
      // The value's draw is thrown away but must be made, or the next disc's direction would be
      // compared with the wrong number.
      replica.Next();
      lowest = std::min<int>(lowest, p.EffectParam[i]);
      highest = std::max<int>(highest, p.EffectParam[i]);
    }
    ASSERT_EQ(random.state(), replica.state()) << "six draws after the reseed";
  }
  // 2000 runs of three discs give 6000 start values, enough to meet both ends exactly even for the
  // widest range of 351 values. A range one too wide or too narrow fails.
  EXPECT_EQ(lowest, c.low);
  EXPECT_EQ(highest, c.high);
}

INSTANTIATE_TEST_SUITE_P(Table, StartEffectParamsRange,
                         ::testing::Values(StartCase{kMetallic, 0, 255}, StartCase{kSwirl, -15, 15},
                                           StartCase{kFragment, 0, 50}, StartCase{kInvert, 0, 255},
                                           StartCase{kBrightness, -100, 99}, StartCase{kColourShift, 0, 350},
                                           StartCase{kNoise, 0, 255}, StartCase{kCircularWave, 0, 20},
                                           StartCase{kGreyScale, -100, 99}),
                         [](const auto& info) { return "effect" + std::to_string(info.param.effect); });

TEST(StartEffectParams, ReseedsButTouchesNothingForFixedEffects) {
  for (int effect : {0, 3, 4, 5, 6, 7, 10, 11, 17}) {
    SCOPED_TRACE(effect);
    fakes::FakeClock clock;
    clock.secondsSinceMidnight = 9;
    platform::ProgramRandom random(5), replica(5);
    // 7 and 1 differ from zero, so clearing the parameters would show up as well as drawing new
    // ones.
    EffectParams p = StartingAt(7, 1);
    StartEffectParams(p, effect, random, clock);
    replica.Reseed(9);
    EXPECT_EQ(random.state(), replica.state());
    EXPECT_EQ(p.EffectParam, (std::array<std::int16_t, 3>{7, 7, 7}));
    EXPECT_EQ(p.EffectParamDir, (std::array<std::int16_t, 3>{1, 1, 1}));
  }
}

}  // namespace
}  // namespace vantor::effects
