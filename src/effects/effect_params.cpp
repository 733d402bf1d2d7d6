// The disc parameters' start and swing, by the bounds and start rules of the effect table.
#include "effects/effect_params.h"

#include <cmath>

#include "effects/effect_table.h"

namespace vantor::effects {

// Sets and moves the per-disc values that DrawDisc passes to the filters. Starting has to come
// first for each newly chosen effect, because the step carries on from whatever value and
// direction are stored. Both look up the effect's rules through FindEffect.
void StartEffectParams(EffectParams& params, int effect, platform::ProgramRandom& random, platform::Clock& clock) {
  random.Reseed(clock.SecondsSinceMidnight());
  const EffectEntry* entry = FindEffect(effect);
  if (entry == nullptr || !entry->start) return;
  const ParamStart start = *entry->start;
  for (int i = 0; i < DiscCount; ++i) {
    params.EffectParamDir[i] = static_cast<std::int16_t>(std::floor(2.0 * random.Next()));
    // Only the scaled draw is floored, then the offset is added: span 31, offset -15 and a draw of
    // 0.5 give 15 - 15 = 0.
    params.EffectParam[i] =
        static_cast<std::int16_t>(std::floor(start.span * static_cast<double>(random.Next())) + start.offset);
  }
}

void StepEffectParams(EffectParams& params, int effect) {
  const EffectEntry* entry = FindEffect(effect);
  if (entry == nullptr || !entry->swing) return;
  const ParamSwing swing = *entry->swing;
  for (int i = 0; i < DiscCount; ++i) {
    int value = params.EffectParam[i];  // int: the step itself never overflows 16 bits
    if (params.EffectParamDir[i] == 0) {
      // With upper 255, a rising 255 becomes 256, is set back to 255 and turns; the next tick
      // gives 254.
      if (++value > swing.upper) {
        value = swing.upper;
        params.EffectParamDir[i] = 1;
      }
    } else if (--value < swing.lower) {
      value = swing.lower;
      params.EffectParamDir[i] = 0;
    }
    params.EffectParam[i] = static_cast<std::int16_t>(value);
  }
}

}  // namespace vantor::effects
