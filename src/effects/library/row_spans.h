// The part of each row an entry may write when its output goes straight onto a bigger picture:
// row y writes columns [first, second) of span y, clipped to the image; rows past the list write
// nothing. The pixels outside are left as they were; every pixel written is the one a call over
// the whole image gives there.
#pragma once

#include <cstddef>
#include <utility>

namespace vantor::gpx {

struct RowSpans {
  const std::pair<int, int>* span = nullptr;  // none: every row whole
  int rows = 0;

  // Row y's columns to write within [0, width); empty as from >= to.
  std::pair<int, int> Of(int y, int width) const {
    if (span == nullptr) return {0, width};
    if (y < 0 || y >= rows) return {0, 0};
    const auto [from, to] = span[static_cast<std::size_t>(y)];
    return {from > 0 ? from : 0, to < width ? to : width};
  }
};

}  // namespace vantor::gpx
