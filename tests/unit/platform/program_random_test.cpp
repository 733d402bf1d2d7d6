// The program's generator: reseeding folds the clock reading into the running state, so reseeds
// with one reading (a clock with one-second steps, read many times a second) still move it on.
#include "platform/program_random.h"

#include <gtest/gtest.h>

#include <set>

namespace vantor::platform {
namespace {

TEST(ProgramRandom, ReseedsWithTheSameReadingStillGiveDifferentDraws) {
  ProgramRandom random;
  std::set<float> draws;
  for (int i = 0; i < 100; ++i) {
    random.Reseed(43200.0);
    draws.insert(random.Next());
  }
  EXPECT_EQ(draws.size(), 100u);
}

}  // namespace
}  // namespace vantor::platform
