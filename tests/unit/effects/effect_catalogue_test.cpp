// The effect list and the choice per picture in its three modes (and an unknown one).
#include "effects/effect_catalogue.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "effects/effect_params.h"
#include "fakes/fake_clock.h"

namespace vantor::effects {
namespace {

// Drives the choice of an effect number for each picture and compares the numbers that come out.
// Settings made by WithTicked go through BuildEffectList into the selection, and ChooseNextEffect
// then leaves its choice in CurrentEffect and starts the parameters for it. The fixture holds the
// selection, parameters, clock and a generator with a fixed seed, so state carries on from picture
// to picture within one test but not into the next. Where draws matter, a copy of the generator is
// reseeded with the same clock value and compared.
settings::Settings WithTicked(std::initializer_list<int> ticked, std::int16_t mode) {
  settings::Settings s;
  for (int k : ticked) s.EffectOn[static_cast<std::size_t>(k)] = 1;
  s.EffectMode = mode;
  return s;
}

class ChooseNextEffectTest : public ::testing::Test {
 protected:
  // The effects of the next `n` pictures, the clock moving on a second per picture.
  std::vector<int> Choices(const settings::Settings& s, int n) {
    // The list is built once for the whole run, because the sequential position lives in the
    // selection and has to survive from one picture to the next.
    BuildEffectList(selection, s);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      clock.Advance(1000);
      ChooseNextEffect(selection, params, random, clock);
      out.push_back(selection.CurrentEffect);
    }
    return out;
  }

  EffectSelection selection;
  EffectParams params;
  fakes::FakeClock clock;
  platform::ProgramRandom random{1234};
};

TEST_F(ChooseNextEffectTest, SequentialGoesThroughTheTickedEffectsInTurn) {
  // The ticks are flags indexed by effect number, so the order 12, 3, 7 is lost and the turn runs
  // upwards, starting over after 12.
  EXPECT_EQ(Choices(WithTicked({12, 3, 7}, SelectedSequential), 7), (std::vector<int>{3, 7, 12, 3, 7, 12, 3}));
}

TEST_F(ChooseNextEffectTest, OnlyAValueOfExactlyOneTicks) {
  settings::Settings s = WithTicked({5}, SelectedSequential);
  s.EffectOn[2] = 2;
  s.EffectOn[9] = -1;
  BuildEffectList(selection, s);
  EXPECT_EQ(selection.EffectListCount, 1);
  // The list counts from 1: the first ticked effect lands in slot 1 and slot 0 stays 0.
  EXPECT_EQ(selection.EffectList[1], 5);
  EXPECT_EQ(selection.EffectList[0], 0);
  EXPECT_EQ(selection.EffectList[2], 0);
}

TEST_F(ChooseNextEffectTest, NothingTickedGivesNoEffectInBothSelectedModes) {
  for (std::int16_t mode : {SelectedSequential, SelectedRandom}) {
    EXPECT_EQ(Choices(WithTicked({}, mode), 5), (std::vector<int>(5, 0))) << "mode " << mode;
  }
}

TEST_F(ChooseNextEffectTest, OneTickedEffectIsUsedForEveryPicture) {
  for (std::int16_t mode : {SelectedSequential, SelectedRandom}) {
    EXPECT_EQ(Choices(WithTicked({13}, mode), 20), (std::vector<int>(20, 13))) << "mode " << mode;
  }
}

TEST_F(ChooseNextEffectTest, SelectedRandomPicksOnlyTickedEffectsAndReachesEachOfThem) {
  const std::vector<int> got = Choices(WithTicked({2, 8, 15}, SelectedRandom), 300);
  EXPECT_EQ(std::set<int>(got.begin(), got.end()), (std::set<int>{2, 8, 15}));
}

TEST_F(ChooseNextEffectTest, AllRandomIgnoresTheTicksAndReachesAllSixteen) {
  const std::vector<int> got = Choices(WithTicked({4}, AllRandom), 1000);
  EXPECT_EQ(selection.EffectListCount, 0);
  std::set<int> seen(got.begin(), got.end());
  // Sixteen different whole numbers with 1 as the smallest and 16 as the largest can only be 1 to
  // 16, so these three checks leave no gap.
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 16);
}

TEST_F(ChooseNextEffectTest, AnUnknownModeKeepsNoEffectForTheWholeRun) {
  EXPECT_EQ(Choices(WithTicked({1, 2, 3}, 3), 10), (std::vector<int>(10, 0)));
}

TEST_F(ChooseNextEffectTest, RandomModesDrawFromAGeneratorReseededByTheClock) {
  BuildEffectList(selection, WithTicked({1, 2, 3, 4, 5, 6, 7, 8}, SelectedRandom));
  clock.secondsSinceMidnight = 777.25;
  // The copy has to be taken before the call, which changes the state of the generator.
  platform::ProgramRandom replica = random;
  ChooseNextEffect(selection, params, random, clock);
  replica.Reseed(777.25);
  // With effects 1 to 8 ticked, list position and effect number agree. A draw of 0.5 gives 4 + 1 =
  // 5.
  EXPECT_EQ(selection.CurrentEffect, static_cast<int>(replica.Next() * 8.0) + 1);
}

TEST_F(ChooseNextEffectTest, SequentialDoesNotReseedBeforeItsChoice) {
  // Only StartEffectParams' own reseed happens: a replica reseeding once ends in the same state.
  BuildEffectList(selection, WithTicked({3}, SelectedSequential));
  clock.secondsSinceMidnight = 50;
  platform::ProgramRandom replica = random;
  ChooseNextEffect(selection, params, random, clock);
  // Effect 3 has no moving parameter, so no draw follows the reseed and the states can be compared
  // directly.
  replica.Reseed(50);
  EXPECT_EQ(random.state(), replica.state());
}

TEST_F(ChooseNextEffectTest, EndsByStartingTheParametersOfTheChosenEffect) {
  BuildEffectList(selection, WithTicked({kMetallic}, SelectedSequential));
  clock.secondsSinceMidnight = 1234.5;
  platform::ProgramRandom replica = random;
  ChooseNextEffect(selection, params, random, clock);
  replica.Reseed(1234.5);
  for (int i = 0; i < 3; ++i) {
    // The sequential choice uses up no draw, so the first one after the reseed is already disc 0's
    // direction, followed by its value.
    EXPECT_EQ(params.EffectParamDir[i], static_cast<int>(2.0 * replica.Next())) << i;
    EXPECT_EQ(params.EffectParam[i], static_cast<int>(256.0 * replica.Next())) << i;
  }
}

TEST(EffectModeLabels, AreEmptyForValuesOutsideTheModes) {
  EXPECT_EQ(EffectModeLabel(-1), "");
  EXPECT_EQ(EffectModeLabel(3), "");
}

}  // namespace
}  // namespace vantor::effects
