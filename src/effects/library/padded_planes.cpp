// Splitting the source into bordered planes: rows are filled inside, then each row's border is
// copied from its edge pixels, then the top and bottom border rows from the edge rows.
#include "effects/library/padded_planes.h"

#include <cstring>

#include "effects/library/pixel_channels.h"

namespace vantor::gpx {
namespace {

PaddedPlanes Layout(FilterExtent extent, int pad, int planes, ScratchBuffer<std::uint8_t>& storage) {
  PaddedPlanes out;
  out.width = extent.width;
  out.height = extent.height;
  out.pad = pad;
  out.stride = extent.width + 2 * pad;
  const std::size_t size =
      static_cast<std::size_t>(out.stride) * static_cast<std::size_t>(extent.height + 2 * pad);
  std::uint8_t* base = storage.Get(size * static_cast<std::size_t>(planes));
  for (int c = 0; c < planes; ++c) out.plane[c] = base + size * static_cast<std::size_t>(c);
  return out;
}

void RepeatBorders(const PaddedPlanes& planes, int c) {
  const int w = planes.width, h = planes.height, pad = planes.pad;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = planes.Row(c, y);
    std::memset(row - pad, row[0], static_cast<std::size_t>(pad));
    std::memset(row + w, row[w - 1], static_cast<std::size_t>(pad));
  }
  const std::size_t full = static_cast<std::size_t>(planes.stride);
  for (int i = 1; i <= pad; ++i) {
    std::memcpy(planes.Row(c, -i) - pad, planes.Row(c, 0) - pad, full);
    std::memcpy(planes.Row(c, h - 1 + i) - pad, planes.Row(c, h - 1) - pad, full);
  }
}

}  // namespace

PaddedPlanes SplitColorPlanes(const GpxImage& src, FilterExtent extent, int pad,
                              ScratchBuffer<std::uint8_t>& storage) {
  PaddedPlanes planes = Layout(extent, pad, 3, storage);
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* in = RowOf(src, y);
    std::uint8_t* r = planes.Row(0, y);
    std::uint8_t* g = planes.Row(1, y);
    std::uint8_t* b = planes.Row(2, y);
    for (int x = 0; x < extent.width; ++x) {
      r[x] = static_cast<std::uint8_t>(in[x] >> 16);
      g[x] = static_cast<std::uint8_t>(in[x] >> 8);
      b[x] = static_cast<std::uint8_t>(in[x]);
    }
  }
  for (int c = 0; c < 3; ++c) RepeatBorders(planes, c);
  return planes;
}

PaddedPlanes SplitLuminancePlane(const GpxImage& src, FilterExtent extent, int pad,
                                 ScratchBuffer<std::uint8_t>& storage) {
  PaddedPlanes planes = Layout(extent, pad, 1, storage);
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* in = RowOf(src, y);
    std::uint8_t* l = planes.Row(0, y);
    for (int x = 0; x < extent.width; ++x) l[x] = static_cast<std::uint8_t>(LuminanceOf(in[x]));
  }
  RepeatBorders(planes, 0);
  return planes;
}

}  // namespace vantor::gpx
