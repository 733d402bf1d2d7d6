// The effect table. The lens entry takes 8 bytes, int32 0 followed by single +-3.5, which read
// as one double are +-128. Circular waves take 4p as int16, which p's swing (0..20) never wraps.
// Grey scale draws its start values as brightness does, since both share the bounds -100..100.
#include "effects/effect_table.h"

#include "effects/library/effect_library.h"

namespace vantor::effects {
namespace {

using gpx::GpxImage;
using gpx::RowSpans;
using Status = std::int32_t;

// Ties each effect number to its captions, library call, parameter rules and drawing route.
// StartEffectParams and StepEffectParams read the start and swing rules through FindEffect.
// DrawDisc reads the pixelwise flag and the spans call to pick a route, then comes back through
// CallEffect or CallEffectOnSpans, which run the row's function. The rows are constant; the one
// thing that changes here is the status variable both call functions hand to the library.
constexpr ParamSwing kByteSwing{0, 255};
// Span, then offset: floor(256 x r) + 0 covers 0 to 255, the same range as the swing.
constexpr ParamStart kByteStart{256, 0};
constexpr ParamSwing kSignedHundredSwing{-100, 100};
// Gives -100 to 99, so the upper bound 100 is reached only by stepping.
constexpr ParamStart kSignedHundredStart{200, -100};
// Noise reads only its own pixel too, but its generator runs on from pixel to pixel: a call over
// fewer pixels would change the noise, so it is not marked.
constexpr bool kOwnPixel = true, kNeighbourhood = false;
// A null spans call makes DrawDisc filter the whole square into its buffer and stamp it, unless
// the effect is marked as reading only its own pixel.
constexpr EffectSpansCall kWholeOnly = nullptr;

// Marking a row kOwnPixel lets FilterRunsOntoDisplay call it with images one row high and as wide
// as the visible run, so the result must not depend on neighbours, position or image size. Empty
// swing and start rules leave the stored parameters untouched.
constexpr EffectEntry kEffects[kEffectCount] = {
    {kMetallic, "ﾒﾀﾘｯｸ", "metallic",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t disc, Status& st) {
       // The only row that uses the disc number, which the drawing code passes as index + 1.
       return gpx::GPX_Metallic(d, s, 4, p, disc, st);
     },
     kByteSwing, kByteStart, kOwnPixel, kWholeOnly},
    {kSwirl, "渦巻き", "swirl",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) {
       // Both arguments follow p with opposite signs: p = -15 passes 15.0 and -15.0, and p = 0
       // passes zeros.
       return gpx::GPX_TwirlEx(d, s, -static_cast<double>(p), static_cast<double>(p), st);
     },
     ParamSwing{-15, 15}, ParamStart{31, -15}, kNeighbourhood,
     [](GpxImage d, GpxImage s, const RowSpans& spans, std::int16_t p, std::int32_t, Status& st) {
       // The arguments must match the whole-square call above: a disc changes from one to the
       // other as it crosses a display edge, and a difference would show as a jump.
       return gpx::GPX_TwirlEx(d, s, spans, -static_cast<double>(p), static_cast<double>(p), st);
     }},
    {kEmboss, "ｴﾝﾎﾞｽ", "emboss",
     [](GpxImage d, GpxImage s, std::int16_t, std::int32_t, Status& st) { return gpx::GPX_Emboss(d, s, 2.55f, st); },
     std::nullopt, std::nullopt, kNeighbourhood, kWholeOnly},
    {kEdges, "ｴｯｼﾞ", "edges",
     [](GpxImage d, GpxImage s, std::int16_t, std::int32_t, Status& st) { return gpx::GPX_FindEdges(d, s, 5, 2, st); },
     std::nullopt, std::nullopt, kNeighbourhood, kWholeOnly},
    {kSepia, "ｾﾋﾟｱ", "sepia",
     [](GpxImage d, GpxImage s, std::int16_t, std::int32_t, Status& st) { return gpx::GPX_Sepia(d, s, st); },
     std::nullopt, std::nullopt, kOwnPixel, kWholeOnly},
    {kConvexLens, "凸ﾚﾝｽﾞ", "convex lens",
     [](GpxImage d, GpxImage s, std::int16_t, std::int32_t, Status& st) { return gpx::GPX_FishEyeEx(d, s, 128.0, st); },
     std::nullopt, std::nullopt, kNeighbourhood,
     [](GpxImage d, GpxImage s, const RowSpans& spans, std::int16_t, std::int32_t, Status& st) {
       return gpx::GPX_FishEyeEx(d, s, spans, 128.0, st);
     }},
    {kMosaic, "ﾓｻﾞｲｸ", "mosaic",
     [](GpxImage d, GpxImage s, std::int16_t, std::int32_t, Status& st) { return gpx::GPX_Mosaic(d, s, 10, st); },
     std::nullopt, std::nullopt, kNeighbourhood, kWholeOnly},
    {kFragment, "ﾌﾗｸﾞﾒﾝﾄ", "fragment",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) { return gpx::GPX_Fragment(d, s, p, st); },
     ParamSwing{0, 50}, ParamStart{51, 0}, kNeighbourhood, kWholeOnly},
    {kInvert, "ｲﾝﾊﾞｰﾄ", "invert",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) { return gpx::GPX_Invert(d, s, p, st); },
     kByteSwing, kByteStart, kOwnPixel, kWholeOnly},
    {kNeon, "ﾈｵﾝ", "neon",
     [](GpxImage d, GpxImage s, std::int16_t, std::int32_t, Status& st) { return gpx::GPX_Neon(d, s, 5, 2, st); },
     std::nullopt, std::nullopt, kNeighbourhood, kWholeOnly},
    {kConcaveLens, "凹ﾚﾝｽﾞ", "concave lens",
     [](GpxImage d, GpxImage s, std::int16_t, std::int32_t, Status& st) { return gpx::GPX_FishEyeEx(d, s, -128.0, st); },
     std::nullopt, std::nullopt, kNeighbourhood,
     [](GpxImage d, GpxImage s, const RowSpans& spans, std::int16_t, std::int32_t, Status& st) {
       return gpx::GPX_FishEyeEx(d, s, spans, -128.0, st);
     }},
    {kBrightness, "ﾌﾞﾗｲﾄﾈｽ", "brightness",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) { return gpx::GPX_Brightness(d, s, p, st); },
     kSignedHundredSwing, kSignedHundredStart, kOwnPixel, kWholeOnly},
    {kColourShift, "ｶﾗｰｼﾌﾄ", "colour shift",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) { return gpx::GPX_Hue(d, s, p, st); },
     ParamSwing{0, 350}, ParamStart{351, 0}, kOwnPixel, kWholeOnly},
    {kNoise, "ﾉｲｽﾞ", "noise",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) {
       return gpx::GPX_ColorRandomize(d, s, p, st);
     },
     kByteSwing, kByteStart, kNeighbourhood, kWholeOnly},
    {kCircularWave, "ｻｰｸﾙｳｪｰｳﾞ", "circular wave",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) {
       // The product is formed in int and then narrowed; at the upper bound p = 20 it is 80.
       return gpx::GPX_CircularWavesEx(d, s, static_cast<std::int16_t>(4 * p), p, st);
     },
     ParamSwing{0, 20}, ParamStart{21, 0}, kNeighbourhood,
     [](GpxImage d, GpxImage s, const RowSpans& spans, std::int16_t p, std::int32_t, Status& st) {
       return gpx::GPX_CircularWavesEx(d, s, spans, static_cast<std::int16_t>(4 * p), p, st);
     }},
    {kGreyScale, "ｸﾞﾚｲｽｹｰﾙ", "grey scale",
     [](GpxImage d, GpxImage s, std::int16_t p, std::int32_t, Status& st) { return gpx::GPX_GrayScale(d, s, p, st); },
     kSignedHundredSwing, kSignedHundredStart, kOwnPixel, kWholeOnly},
};

// Evaluated while compiling, so a row inserted or moved out of order stops the build instead of
// making a number run another effect.
static_assert([] {
  for (int i = 0; i < kEffectCount; ++i)
    if (kEffects[i].number != i + 1) return false;
  return true;
}(), "rows in number order, so that FindEffect can index");

std::int32_t status = 0;  // written by the library, never read

}  // namespace

// Number 16 gives kEffects[15]; 0 or 17 gives null, which callers must test. The pointer is into
// the static table, so it stays valid and nobody frees it.
const EffectEntry* FindEffect(int number) {
  return number >= 1 && number <= kEffectCount ? &kEffects[number - 1] : nullptr;
}

std::span<const EffectEntry> Effects() { return kEffects; }

// The view borrows the surface's pixels, so the surface must outlive it and keep its storage while
// it is used.
gpx::GpxImage GpxImageOf(gfx::Surface& surface) {
  if (surface.empty()) return {nullptr, 0, 0, 0};
  return {surface.row(0), surface.width(), surface.height(), surface.stride()};
}

bool CallEffect(int effect, gpx::GpxImage dst, gpx::GpxImage src, std::int16_t p, std::int32_t discNumber) {
  const EffectEntry* entry = FindEffect(effect);
  if (entry == nullptr) return false;
  // The true that follows means only that the number has a row; whether the filter worked is not
  // reported.
  entry->call(dst, src, p, discNumber, status);
  return true;
}

bool CallEffectOnSpans(int effect, gpx::GpxImage dst, gpx::GpxImage src, const gpx::RowSpans& spans, std::int16_t p,
                       std::int32_t discNumber) {
  const EffectEntry* entry = FindEffect(effect);
  // There is no fallback to the whole-square call: on false nothing has been drawn. DrawDisc
  // therefore checks spansCall itself before coming here.
  if (entry == nullptr || entry->spansCall == nullptr) return false;
  entry->spansCall(dst, src, spans, p, discNumber, status);
  return true;
}

}  // namespace vantor::effects
