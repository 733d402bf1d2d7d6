// The three selection modes, their labels in the settings window, and the choice of the effect
// for the next picture. A mode value outside 0..2 leaves the current effect as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "effects/effect_table.h"
#include "platform/clock.h"
#include "platform/program_random.h"
#include "settings/settings.h"

namespace vantor::effects {

struct EffectParams;

enum EffectModeValue : std::int16_t {
  SelectedSequential = 0,
  SelectedRandom = 1,
  AllRandom = 2,
};

// The caption beside each mode's mark in the settings window, by mode value, in UTF-8; empty for
// any other value. The effects' own captions are in the effect table.
std::string_view EffectModeLabel(int mode);

struct EffectSelection {
  std::int16_t CurrentEffect = kNoEffect;
  std::array<std::int16_t, kEffectCount + 1> EffectList{};  // slots 1..EffectListCount in use
  std::int16_t EffectListCount = 0;
  std::int16_t EffectListPos = 0;
  std::int16_t EffectMode = SelectedSequential;  // as read from the settings
};

// Lists the ticked effects (EffectOn exactly 1) in ascending order, unless the mode is AllRandom.
void BuildEffectList(EffectSelection& selection, const settings::Settings& settings);

// Sets CurrentEffect by the mode (the random modes reseed from the time of day first), then
// StartEffectParams for it.
void ChooseNextEffect(EffectSelection& selection, EffectParams& params, platform::ProgramRandom& random,
                      platform::Clock& clock);

}  // namespace vantor::effects
