// Effect 10, neon: the picture's edges glow in their own colours on black. Each channel's Sobel
// strength times a/2 is the tube; a box blur of radius b (in pixels of a 170-pixel disc, scaled
// with the size; dark outside the picture) doubled on top is its glow. a and b are held to 0..64.
#include "effects/library/edge_strength.h"
#include "effects/library/effect_library.h"
#include "effects/library/pixel_channels.h"

namespace vantor::gpx {
namespace {

// Sums of tubes within +-radius along each row (zero beyond the ends), by running sums.
void RowWindowSums(const int* tube, int width, int radius, int* sums) {
  int running = 0;
  for (int x = 0; x < radius && x < width; ++x) running += tube[x];
  for (int x = 0; x < width; ++x) {
    if (x + radius < width) running += tube[x + radius];
    if (x - radius - 1 >= 0) running -= tube[x - radius - 1];
    sums[x] = running;
  }
}

}  // namespace

std::int32_t GPX_Neon(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t b, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const int gain = a < 0 ? 0 : (a > 64 ? 64 : a);
  const int reach = b < 0 ? 0 : (b > 64 ? 64 : b);
  const int side = extent.width < extent.height ? extent.width : extent.height;
  int radius = (reach * side + 85) / 170;
  if (reach > 0 && radius < 1) radius = 1;
  const int window = (2 * radius + 1) * (2 * radius + 1);

  static ScratchBuffer<std::uint8_t> storage;
  static ScratchBuffer<int> work;
  const PaddedPlanes planes = SplitColorPlanes(src, extent, 1, storage);
  const std::size_t w = static_cast<std::size_t>(extent.width);
  const std::size_t count = w * static_cast<std::size_t>(extent.height);
  int* tubes = work.Get(count * 6 + w * 3);  // tubes, row sums (3 planes each), column sums
  int* rowSums = tubes + count * 3;
  int* columns = rowSums + count * 3;
  for (int c = 0; c < 3; ++c)
    for (int y = 0; y < extent.height; ++y) {
      int* tube = tubes + c * count + static_cast<std::size_t>(y) * w;
      SobelRow(planes, c, y, tube);
      for (std::size_t x = 0; x < w; ++x) tube[x] = (tube[x] * gain) >> 1;
      RowWindowSums(tube, extent.width, radius, rowSums + c * count + static_cast<std::size_t>(y) * w);
    }
  for (int c = 0; c < 3; ++c) {
    int* column = columns + c * w;
    const int* sums = rowSums + c * count;
    for (std::size_t x = 0; x < w; ++x) column[x] = 0;
    for (int y = 0; y < radius && y < extent.height; ++y)
      for (std::size_t x = 0; x < w; ++x) column[x] += sums[static_cast<std::size_t>(y) * w + x];
  }
  // Walk down the rows once, keeping each plane's vertical window sum per column.
  for (int y = 0; y < extent.height; ++y) {
    std::uint32_t* out = RowOf(dst, y);
    for (int c = 0; c < 3; ++c) {
      int* column = columns + c * w;
      const int* sums = rowSums + c * count;
      if (y + radius < extent.height)
        for (std::size_t x = 0; x < w; ++x) column[x] += sums[static_cast<std::size_t>(y + radius) * w + x];
      if (y - radius - 1 >= 0)
        for (std::size_t x = 0; x < w; ++x) column[x] -= sums[static_cast<std::size_t>(y - radius - 1) * w + x];
    }
    const int* tubeRow[3];
    const int* column[3];
    for (int c = 0; c < 3; ++c) {
      tubeRow[c] = tubes + c * count + static_cast<std::size_t>(y) * w;
      column[c] = columns + c * w;
    }
    for (std::size_t x = 0; x < w; ++x)
      out[x] = PackRgb(ClampChannel(tubeRow[0][x] + 2 * column[0][x] / window),
                       ClampChannel(tubeRow[1][x] + 2 * column[1][x] / window),
                       ClampChannel(tubeRow[2][x] + 2 * column[2][x] / window));
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
