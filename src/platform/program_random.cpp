// splitmix64 steps: cheap, well mixed, and every state is valid.
#include "platform/program_random.h"

#include <cstring>

namespace vantor::platform {
namespace {
// One 64-bit state drives the draws: Next steps it by a fixed constant and scrambles a copy
// through Mix, while Reseed folds the clock value's bits into it.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
}  // namespace

void ProgramRandom::Reseed(double secondsSinceMidnight) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof secondsSinceMidnight);
  std::memcpy(&bits, &secondsSinceMidnight, sizeof bits);
  state_ = Mix(state_ ^ Mix(bits));
}

float ProgramRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  const std::uint64_t z = Mix(state_);
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
  // 1.
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

ProgramRandom& TheRandom() {
  static ProgramRandom instance;
  return instance;
}

}  // namespace vantor::platform
