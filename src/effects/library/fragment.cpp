// Effect 8, fragment: the mean of four copies of the picture shifted by (+-d, +-d), where
// d = p/2 pixels on a 170-pixel disc (scaled with the size, rounded); p is held to 0..340, and
// copies that would come from beyond the edge repeat the edge pixels.
#include <algorithm>

#include "effects/library/effect_library.h"
#include "effects/library/source_snapshot.h"

namespace vantor::gpx {
namespace {

inline std::uint32_t MeanOfFour(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  const std::uint32_t rb =
      ((a & 0xFF00FFu) + (b & 0xFF00FFu) + (c & 0xFF00FFu) + (d & 0xFF00FFu) + 0x20002u) >> 2;
  const std::uint32_t g = ((a & 0xFF00u) + (b & 0xFF00u) + (c & 0xFF00u) + (d & 0xFF00u) + 0x200u) >> 2;
  return (rb & 0xFF00FFu) | (g & 0xFF00u);
}

inline int Clamp(int v, int last) { return std::clamp(v, 0, last); }

}  // namespace

std::int32_t GPX_Fragment(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const int held = std::clamp(p, 0, 340);
  const int side = extent.width < extent.height ? extent.width : extent.height;
  const int d = (held * side + 170) / 340;
  const GpxImage source = StableSource(dst, src, extent);
  const int w = extent.width, lastX = w - 1, lastY = extent.height - 1;
  // Columns near the ends read clamped neighbours; between them the shifts stay inside.
  const int inner0 = d < w ? d : w, inner1 = w - d > inner0 ? w - d : inner0;
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* up = RowOf(source, Clamp(y - d, lastY));
    const std::uint32_t* down = RowOf(source, Clamp(y + d, lastY));
    std::uint32_t* out = RowOf(dst, y);
    for (int x = 0; x < inner0; ++x) {
      const int l = Clamp(x - d, lastX), r = Clamp(x + d, lastX);
      out[x] = MeanOfFour(up[l], up[r], down[l], down[r]);
    }
    for (int x = inner0; x < inner1; ++x) out[x] = MeanOfFour(up[x - d], up[x + d], down[x - d], down[x + d]);
    for (int x = inner1; x < w; ++x) {
      const int l = Clamp(x - d, lastX), r = Clamp(x + d, lastX);
      out[x] = MeanOfFour(up[l], up[r], down[l], down[r]);
    }
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
