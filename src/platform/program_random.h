// The program-wide generator of uniform numbers in [0, 1). Reseeding folds the seed into the
// running state instead of replacing it, so two reseeds with the same clock reading (the clock
// has one-second resolution in practice) still give different draws.
#pragma once

#include <cstdint>

namespace vantor::platform {

class ProgramRandom {
 public:
  explicit ProgramRandom(std::uint64_t state = 0x853C49E6748FEA9BULL) : state_(state) {}

  // Seed is the time of day in seconds since midnight (fractions are folded in too).
  void Reseed(double secondsSinceMidnight);
  // Uniform in [0, 1), single precision: exactly representable multiples of 2^-24.
  float Next();

  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t state_;
};

// The one instance the program shares.
ProgramRandom& TheRandom();

}  // namespace vantor::platform
