// Effect 1, metallic: the luminance runs through a chrome tone curve, a raised cosine with
// `folds` half-waves over the range shifted by p/256 of a half-wave (so p 0 and 256 are each
// other's negative), then through the metal's colours from shadow to shine. Folds are held to
// 1..16; p wraps modulo 512, a whole period.
#include <algorithm>
#include <cmath>

#include "effects/library/effect_library.h"
#include "effects/library/pixel_filter_loop.h"
#include "effects/library/tone_table.h"

namespace vantor::gpx {
namespace {

struct Metal {
  int shadow[3];
  int shine[3];
};

// Disc 1 silver, 2 gold, 3 steel blue.
constexpr Metal kMetals[3] = {
    {{18, 20, 26}, {250, 252, 255}}, {{46, 26, 4}, {255, 238, 160}}, {{8, 22, 44}, {214, 232, 255}}};

struct MetallicKey {
  int folds = -1;
  int shift = -1;
  int metal = -1;
  bool operator==(const MetallicKey&) const = default;
};

void FillMetallicTable(ToneTable& table, const MetallicKey& key) {
  const Metal& metal = kMetals[key.metal];
  const double pi = 3.14159265358979323846;
  for (int y = 0; y < 256; ++y) {
    const double phase = pi * key.folds * y / 255.0 + pi * key.shift / 256.0;
    const double level = 0.5 - 0.5 * std::cos(phase);
    int rgb[3];
    for (int c = 0; c < 3; ++c)
      rgb[c] = static_cast<int>(std::lround(metal.shadow[c] + (metal.shine[c] - metal.shadow[c]) * level));
    table.pixel[y] = PackRgb(rgb[0], rgb[1], rgb[2]);
  }
}

}  // namespace

std::int32_t GPX_Metallic(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t p, std::int32_t disc,
                          std::int32_t& status) {
  static ToneTable table;
  static MetallicKey built;
  MetallicKey key;
  key.folds = std::clamp(a, 1, 16);
  key.shift = static_cast<int>(p & 511);
  key.metal = (disc >= 1 && disc <= 3) ? disc - 1 : 0;
  if (!(key == built)) {
    FillMetallicTable(table, key);
    built = key;
  }
  return RunPixelFilter(dst, src, status, table);
}

}  // namespace vantor::gpx
