// The effect number table and the calls with the animation's argument lists.
#include "effects/library/effect_table.h"

#include "effects/library/effect_library.h"

namespace vantor::gpx {
namespace {

// Describes the sixteen effects in a constant table and runs them through a switch, the two being
// tied together by the effect number alone. A caller can look up an effect's range for p and then
// pass a value from it to the run call, which does not check p against that range. A change to a
// row's range therefore needs checking against the matching case.
constexpr EffectInfo kEffects[16] = {{1, "metallic", true, 0, 255},      {2, "swirl", true, -15, 15},
                                     {3, "emboss", false, 0, 0},         {4, "edges", false, 0, 0},
                                     {5, "sepia", false, 0, 0},          {6, "convex lens", false, 0, 0},
                                     {7, "mosaic", false, 0, 0},         {8, "fragment", true, 0, 50},
                                     {9, "invert", true, 0, 255},        {10, "neon", false, 0, 0},
                                     {11, "concave lens", false, 0, 0},  {12, "brightness", true, -100, 100},
                                     {13, "colour shift", true, 0, 350}, {14, "noise", true, 0, 255},
                                     {15, "circular wave", true, 0, 20}, {16, "grey scale", true, -100, 100}};

}  // namespace

const EffectInfo* FindEffect(int number) {
  // Rows must stay in number order, since number 12 reads index 11 without comparing the stored
  // number.
  return number >= 1 && number <= 16 ? &kEffects[number - 1] : nullptr;
}

std::int32_t RunEffect(int number, GpxImage dst, GpxImage src, int p, int disc, std::int32_t& status) {
  switch (number) {
    case 1:
      return GPX_Metallic(dst, src, 4, p, disc, status);
    case 2:
      return GPX_TwirlEx(dst, src, -static_cast<double>(p), static_cast<double>(p), status);
    case 3:
      return GPX_Emboss(dst, src, 2.55f, status);
    case 4:
      // Gain 5 and floor 4 x 2 = 8: strength 1 gives 5 - 8, clamped to 0 and so white, while
      // strength 2 gives 255 - 2 = 253.
      return GPX_FindEdges(dst, src, 5, 2, status);
    case 5:
      return GPX_Sepia(dst, src, status);
    case 6:
      return GPX_FishEyeEx(dst, src, 128.0, status);
    case 7:
      return GPX_Mosaic(dst, src, 10, status);
    case 8:
      return GPX_Fragment(dst, src, p, status);
    case 9:
      return GPX_Invert(dst, src, p, status);
    case 10:
      return GPX_Neon(dst, src, 5, 2, status);
    case 11:
      return GPX_FishEyeEx(dst, src, -128.0, status);
    case 12:
      return GPX_Brightness(dst, src, p, status);
    case 13:
      return GPX_Hue(dst, src, p, status);
    case 14:
      return GPX_ColorRandomize(dst, src, p, status);
    case 15:
      // Height and phase both grow with p: 20 gives a = 80, 5 pixels high on a 170-pixel disc, and
      // a phase of 2.5 waves.
      return GPX_CircularWavesEx(dst, src, static_cast<std::int16_t>(4 * p), static_cast<std::int16_t>(p),
                                 status);
    case 16:
      return GPX_GrayScale(dst, src, p, status);
    default:
      // Differs from both library codes, 0 and 1, so an unknown number can be told from a bad
      // image.
      status = -1;
      return -1;
  }
}

}  // namespace vantor::gpx
