// The per-effect parameter table and its swing. Grey scale (16) draws its start values as
// brightness (12) does, since both share the bounds -100..100.
#include "effects/effect_params.h"

#include <cmath>

#include "effects/effect_catalogue.h"

namespace vantor::effects {

std::optional<EffectParamRange> ParamRangeOf(int effect) {
  switch (effect) {
    case kMetallic: return EffectParamRange{0, 255, 256, 0};
    case kSwirl: return EffectParamRange{-15, 15, 31, -15};
    case kFragment: return EffectParamRange{0, 50, 51, 0};
    case kInvert: return EffectParamRange{0, 255, 256, 0};
    case kBrightness: return EffectParamRange{-100, 100, 200, -100};
    case kColourShift: return EffectParamRange{0, 350, 351, 0};
    case kNoise: return EffectParamRange{0, 255, 256, 0};
    case kCircularWave: return EffectParamRange{0, 20, 21, 0};
    case kGreyScale: return EffectParamRange{-100, 100, 200, -100};
    default: return std::nullopt;
  }
}

void StartEffectParams(EffectParams& params, int effect, platform::ProgramRandom& random, platform::Clock& clock) {
  random.Reseed(clock.SecondsSinceMidnight());
  const auto range = ParamRangeOf(effect);
  if (!range) return;
  for (int i = 0; i < DiscCount; ++i) {
    params.EffectParamDir[i] = static_cast<std::int16_t>(std::floor(2.0 * random.Next()));
    params.EffectParam[i] =
        static_cast<std::int16_t>(std::floor(range->startSpan * static_cast<double>(random.Next())) + range->startOffset);
  }
}

void StepEffectParams(EffectParams& params, int effect) {
  const auto range = ParamRangeOf(effect);
  if (!range) return;
  for (int i = 0; i < DiscCount; ++i) {
    int value = params.EffectParam[i];  // int: the step itself never overflows 16 bits
    if (params.EffectParamDir[i] == 0) {
      if (++value > range->upper) {
        value = range->upper;
        params.EffectParamDir[i] = 1;
      }
    } else if (--value < range->lower) {
      value = range->lower;
      params.EffectParamDir[i] = 0;
    }
    params.EffectParam[i] = static_cast<std::int16_t>(value);
  }
}

}  // namespace vantor::effects
