// Filling and applying the geometric effects' coordinate tables; the blend works on two channels
// at once inside one 32-bit word (red and blue 16 bits apart), which stays exact with 7-bit weights.
#include "effects/library/remap_table.h"

namespace vantor::gpx {

void RemapTable::Reset(int w, int h, int stride) {
  width = w;
  height = h;
  sourceStride = stride;
  stepX = w > 1 ? 1 : 0;
  stepY = h > 1 ? stride : 0;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  offset.resize(count);
  weight.resize(count);
}

namespace {

// Splits a clamped coordinate into the cell start (so that start + 1 is still inside) and a
// weight 0..128 for the far neighbour.
void SplitCoordinate(double v, int extent, int& start, int& weight) {
  if (!(v > 0.0)) v = 0.0;  // also catches NaN
  const double last = extent - 1;
  if (v > last) v = last;
  if (extent < 2) {
    start = 0;
    weight = 0;
    return;
  }
  int cell = static_cast<int>(v);
  if (cell > extent - 2) cell = extent - 2;
  start = cell;
  weight = static_cast<int>(std::lround((v - cell) * 128.0));
}

}  // namespace

void RemapTable::Set(int x, int y, double sx, double sy) {
  int x0, y0, wx, wy;
  SplitCoordinate(sx, width, x0, wx);
  SplitCoordinate(sy, height, y0, wy);
  const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  offset[i] = y0 * sourceStride + x0;
  weight[i] = static_cast<std::uint16_t>(wx | (wy << 8));
}

namespace {

inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t keep = 128 - w;
  const std::uint32_t rb = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w + 0x400040u) >> 7;
  const std::uint32_t g = ((a & 0xFF00u) * keep + (b & 0xFF00u) * w + 0x4000u) >> 7;
  return (rb & 0xFF00FFu) | (g & 0xFF00u);
}

}  // namespace

void ApplyRemapTable(const RemapTable& table, const GpxImage& dst, const GpxImage& src) {
  const std::uint32_t* base = src.pixels;
  const std::ptrdiff_t stepX = table.stepX, stepY = table.stepY;
  for (int y = 0; y < table.height; ++y) {
    std::uint32_t* out = RowOf(dst, y);
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(table.width);
    const std::int32_t* offsets = table.offset.data() + rowStart;
    const std::uint16_t* weights = table.weight.data() + rowStart;
    for (int x = 0; x < table.width; ++x) {
      const std::uint32_t* p = base + offsets[x];
      const std::uint32_t wx = weights[x] & 0xFFu, wy = weights[x] >> 8;
      const std::uint32_t top = Blend(p[0], p[stepX], wx);
      const std::uint32_t bottom = Blend(p[stepY], p[stepY + stepX], wx);
      out[x] = Blend(top, bottom, wy);
    }
  }
}

}  // namespace vantor::gpx
