// Each disc's effect parameter: a random start per effect run, then one unit per tick towards a
// bound, where the overshooting step is clamped back onto the bound and the direction turns (so
// each bound shows for two ticks). Effects without a moving parameter leave the values alone.
#pragma once

#include <array>
#include <cstdint>

#include "effects/disc_motion.h"
#include "platform/clock.h"
#include "platform/program_random.h"

namespace vantor::effects {

struct EffectParams {
  std::array<std::int16_t, DiscCount> EffectParam{};
  std::array<std::int16_t, DiscCount> EffectParamDir{};  // 0 rising, anything else falling
};

// Reseeds from the time of day whatever the effect; for an effect with a start rule in the
// effect table then, per disc, draws the direction and then the start value (six draws in all).
void StartEffectParams(EffectParams& params, int effect, platform::ProgramRandom& random, platform::Clock& clock);

// One tick: each disc's value moves one unit in its direction, clamped at the effect table's bounds.
void StepEffectParams(EffectParams& params, int effect);

}  // namespace vantor::effects
