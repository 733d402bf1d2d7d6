// Effect 5, sepia: the luminance Y drawn as (1.351 Y, 1.203 Y, 0.937 Y), the classic sepia matrix
// applied to a grey picture; the bright end saturates to a pale cream.
#include "effects/library/effect_library.h"
#include "effects/library/pixel_filter_loop.h"
#include "effects/library/tone_table.h"

namespace vantor::gpx {
namespace {

ToneTable MakeSepiaTable() {
  ToneTable table{};
  for (int y = 0; y < 256; ++y)
    table.pixel[y] = PackRgb(ClampChannel((y * 1351 + 500) / 1000), ClampChannel((y * 1203 + 500) / 1000),
                             ClampChannel((y * 937 + 500) / 1000));
  return table;
}

}  // namespace

std::int32_t GPX_Sepia(GpxImage dst, GpxImage src, std::int32_t& status) {
  static const ToneTable table = MakeSepiaTable();
  return RunPixelFilter(dst, src, status, table);
}

}  // namespace vantor::gpx
