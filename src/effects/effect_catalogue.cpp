// Mode labels, the effect list and the choice per picture. With nothing ticked the list is
// empty and slot 1 (always 0) is chosen, so no effect runs.
#include "effects/effect_catalogue.h"

#include <cmath>

#include "effects/effect_params.h"

namespace vantor::effects {
namespace {

constexpr std::string_view kModeLabels[3] = {"選択ｼｰｹﾝｼｬﾙ", "選択ﾗﾝﾀﾞﾑ", "全てをﾗﾝﾀﾞﾑ"};

// floor(r x n) for a fresh r, in double so that it stays below n.
int DrawBelow(platform::ProgramRandom& random, int n) {
  return static_cast<int>(std::floor(static_cast<double>(random.Next()) * n));
}

}  // namespace

std::string_view EffectModeLabel(int mode) {
  return mode >= 0 && mode <= 2 ? kModeLabels[mode] : std::string_view{};
}

void BuildEffectList(EffectSelection& selection, const settings::Settings& settings) {
  selection.EffectMode = settings.EffectMode;
  selection.EffectListPos = 0;
  selection.EffectListCount = 0;
  selection.EffectList.fill(kNoEffect);
  if (selection.EffectMode == AllRandom) return;
  for (std::int16_t k = 1; k <= kEffectCount; ++k) {
    if (settings.EffectOn[k] == 1) selection.EffectList[++selection.EffectListCount] = k;
  }
}

void ChooseNextEffect(EffectSelection& s, EffectParams& params, platform::ProgramRandom& random,
                      platform::Clock& clock) {
  switch (s.EffectMode) {
    case SelectedSequential:
      if (++s.EffectListPos > s.EffectListCount) s.EffectListPos = 1;
      s.CurrentEffect = s.EffectList[s.EffectListPos];
      break;
    case SelectedRandom:
      random.Reseed(clock.SecondsSinceMidnight());
      s.CurrentEffect = s.EffectList[DrawBelow(random, s.EffectListCount) + 1];
      break;
    case AllRandom:
      random.Reseed(clock.SecondsSinceMidnight());
      s.CurrentEffect = static_cast<std::int16_t>(DrawBelow(random, kEffectCount) + 1);
      break;
    default:
      break;
  }
  StartEffectParams(params, s.CurrentEffect, random, clock);
}

}  // namespace vantor::effects
