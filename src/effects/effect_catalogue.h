// The sixteen effects by number (0 = none), their labels in the settings window, the three
// selection modes, and the choice of the effect for the next picture. A mode value outside 0..2
// leaves the current effect as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "platform/program_random.h"
#include "settings/settings.h"

namespace vantor::effects {

struct EffectParams;

inline constexpr int kEffectCount = 16;

enum EffectNumber : std::int16_t {
  kNoEffect = 0,
  kMetallic = 1,
  kSwirl = 2,
  kEmboss = 3,
  kEdges = 4,
  kSepia = 5,
  kConvexLens = 6,
  kMosaic = 7,
  kFragment = 8,
  kInvert = 9,
  kNeon = 10,
  kConcaveLens = 11,
  kBrightness = 12,
  kColourShift = 13,
  kNoise = 14,
  kCircularWave = 15,
  kGreyScale = 16,
};

enum EffectModeValue : std::int16_t {
  SelectedSequential = 0,
  SelectedRandom = 1,
  AllRandom = 2,
};

// The settings window's captions: lbl_Effect(1..16) and lbl_Effect_s(0..2). UTF-8; empty for
// numbers outside the ranges.
std::string_view EffectLabel(int effect);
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
