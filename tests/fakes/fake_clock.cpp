// FakeClock's one behaviour beyond its fields: time passing.
#include "fakes/fake_clock.h"

#include <cmath>

namespace vantor::fakes {

void FakeClock::Advance(std::uint32_t ms) {
  tickCount += ms;  // unsigned: wraps like GetTickCount
  secondsSinceMidnight = std::fmod(secondsSinceMidnight + ms / 1000.0, 86400.0);
}

}  // namespace vantor::fakes
