// The library's one vector level, asked of the processor at the first call.
#include "effects/library/vector_level.h"

namespace vantor::gpx {
namespace {

platform::SimdLevel& Level() {
  static platform::SimdLevel level = platform::BestSimdLevel();
  return level;
}

}  // namespace

platform::SimdLevel LibraryVectorLevel() { return Level(); }

void HoldLibraryVectorLevel(platform::SimdLevel level) { Level() = platform::AvailableSimdLevel(level); }

}  // namespace vantor::gpx
