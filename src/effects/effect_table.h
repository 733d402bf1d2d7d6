// The sixteen effects, one row each: number, the settings window's caption, the library call
// with that effect's fixed arguments, and how its parameter swings and starts. The animation
// tick, the parameter swing, the settings window, the library's tests, the benchmarks and the
// contact sheet all read this one table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "effects/library/gpx_image.h"
#include "effects/library/row_spans.h"
#include "gfx/surface.h"

namespace vantor::effects {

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

// The bounds a moving parameter turns back at.
struct ParamSwing {
  std::int16_t lower;
  std::int16_t upper;
};

// A run's start value: floor(span x r) + offset for a fresh r in [0, 1).
struct ParamStart {
  std::int16_t span;
  std::int16_t offset;
};

// Filters src into dst: the library entry with the effect's fixed arguments, p the disc's
// parameter and disc its number 1..3. Returns what the library returns.
using EffectCall = std::int32_t (*)(gpx::GpxImage dst, gpx::GpxImage src, std::int16_t p, std::int32_t disc,
                                    std::int32_t& status);

// The same filter writing only the given columns of each row of dst (see gpx::RowSpans).
using EffectSpansCall = std::int32_t (*)(gpx::GpxImage dst, gpx::GpxImage src, const gpx::RowSpans& spans,
                                         std::int16_t p, std::int32_t disc, std::int32_t& status);

struct EffectEntry {
  EffectNumber number;
  std::string_view caption;  // beside the effect's mark in the settings window, UTF-8
  std::string_view meaning;  // in English, for tools and benchmark names
  EffectCall call;
  std::optional<ParamSwing> swing;  // none: the parameter is left as it is
  std::optional<ParamStart> start;  // none: a run starts from the values the last one left
  // Each output pixel depends on its own source pixel alone (and the arguments), so the filter
  // may run over any part of the picture and give those pixels exactly.
  bool pixelwise;
  // The filter over the disc's runs alone, for an effect whose pixels depend on the whole square
  // (the geometric ones); nullptr where it has none.
  EffectSpansCall spansCall;
};

// The entry of effect 1..16; nullptr for any other number (0 included).
const EffectEntry* FindEffect(int number);

// All sixteen entries in number order.
std::span<const EffectEntry> Effects();

// The library's view of a surface (an empty surface gives null pixels, which the library refuses).
gpx::GpxImage GpxImageOf(gfx::Surface& surface);

// What the animation calls per disc: filters src into dst with effect 1..16 (the status is not
// kept); returns false and calls nothing for any other number.
bool CallEffect(int effect, gpx::GpxImage dst, gpx::GpxImage src, std::int16_t p, std::int32_t discNumber);
// The same over spans of dst only; returns false and calls nothing when the effect has no such form.
bool CallEffectOnSpans(int effect, gpx::GpxImage dst, gpx::GpxImage src, const gpx::RowSpans& spans, std::int16_t p,
                       std::int32_t discNumber);

}  // namespace vantor::effects
