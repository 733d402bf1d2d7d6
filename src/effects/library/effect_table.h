// Effect numbers 1..16 mapped to their library entries with the caller's fixed arguments, and
// each parameter's swing: one place for tools, tests and benchmarks that run "effect n at p".
#pragma once

#include <cstdint>

#include "effects/library/gpx_image.h"

namespace vantor::gpx {

struct EffectInfo {
  int number;
  const char* name;
  bool moves;  // whether p swings while a picture stands
  int low;     // p's range when it moves, else 0..0
  int high;
};

// Info for 1..16, or nullptr.
const EffectInfo* FindEffect(int number);

// Runs effect `number` with p (ignored by fixed effects) and disc 1..3 (used by metallic) exactly
// as the animation calls it. An unknown number copies nothing, returns and sets status -1.
std::int32_t RunEffect(int number, GpxImage dst, GpxImage src, int p, int disc, std::int32_t& status);

}  // namespace vantor::gpx
