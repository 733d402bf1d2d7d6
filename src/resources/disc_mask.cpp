// Draws the disc mask row by row: each row is one black run centred in a white row.
#include "resources/disc_mask.h"

#include <algorithm>
#include <cmath>

namespace vantor::resources {

gfx::Surface MakeDiscMask(int widthPx, int heightPx) {
  gfx::Surface mask(std::max(widthPx, 0), std::max(heightPx, 0), kDiscMaskOutside);
  if (mask.empty()) return mask;
  const double rx = mask.width() / 2.0, ry = mask.height() / 2.0;
  for (int y = 0; y < mask.height(); ++y) {
    const double dy = (y + 0.5 - ry) / ry;
    const double reach = 1.0 - dy * dy;  // (dx / rx)^2 allowed for this row
    if (reach < 0) continue;
    const double halfRun = rx * std::sqrt(reach);
    // Pixels whose centre x + 0.5 lies within [rx - halfRun, rx + halfRun].
    const int first = std::max(0, static_cast<int>(std::ceil(rx - halfRun - 0.5)));
    const int last = std::min(mask.width() - 1, static_cast<int>(std::floor(rx + halfRun - 0.5)));
    gfx::Pixel* row = mask.row(y);
    for (int x = first; x <= last; ++x) row[x] = kDiscMaskInside;
  }
  return mask;
}

std::vector<std::pair<int, int>> BlackRunsOf(const gfx::Surface& mask) {
  std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(mask.height()), {0, 0});
  for (int y = 0; y < mask.height(); ++y) {
    const gfx::Pixel* row = mask.row(y);
    int from = 0;
    while (from < mask.width() && row[from] != kDiscMaskInside) ++from;
    int to = from;
    while (to < mask.width() && row[to] == kDiscMaskInside) ++to;
    if (from < to) runs[static_cast<std::size_t>(y)] = {from, to};
  }
  return runs;
}

}  // namespace vantor::resources
