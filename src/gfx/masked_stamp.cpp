// The disc stamp as run copies, through the fast row copy (no C library memmove in the tick).
#include "gfx/masked_stamp.h"

#include <algorithm>
#include <cstdint>

#include "gfx/row_ops.h"
#include "platform/prefetch.h"

namespace vantor::gfx {

void StampDiscRuns(Surface& display, int x, int y, const std::vector<std::pair<int, int>>& runs,
                   const Surface& filtered) {
  const RowOp copy = FastRowOp(Rop::SrcCopy);
  const int rows = std::min<int>(static_cast<int>(runs.size()), filtered.height());
  for (int r = 0; r < rows; ++r) {
    const std::int64_t dy = std::int64_t{y} + r;
    if (dy < 0 || dy >= display.height()) continue;
    // The run's columns on the display, in 64 bits (x + column may overflow int).
    const auto& run = runs[static_cast<std::size_t>(r)];
    const std::int64_t from = std::max<std::int64_t>({run.first, 0, -std::int64_t{x}});
    const std::int64_t to = std::min<std::int64_t>({run.second, filtered.width(), std::int64_t{display.width()} - x});
    if (from >= to) continue;
    Pixel* out = display.row(static_cast<int>(dy)) + (x + from);
    // The next row's lines, fetched while this one is copied (under Wine the window system's
    // copies have pushed them out of the cache since the last tick).
    if (dy + 1 < display.height() && r + 1 < rows)
      platform::PrefetchBytes(out + display.stride(), static_cast<std::size_t>(to - from) * sizeof(Pixel));
    copy(out, filtered.row(r) + from, static_cast<int>(to - from));
  }
}

}  // namespace vantor::gfx
