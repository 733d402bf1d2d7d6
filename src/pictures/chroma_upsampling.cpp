// libjpeg's triangle upsampling; see chroma_upsampling.h. The biases alternate between the two
// outputs of each input sample so that rounding does not drift one way.
#include "pictures/chroma_upsampling.h"

#include <cstring>

namespace vantor::pictures {
namespace {

std::uint8_t Sample(int v) { return static_cast<std::uint8_t>(v); }  // in range by construction

}  // namespace

void UpsampleRow(const std::uint8_t* nearest, const std::uint8_t* other, bool across, bool down, bool lowerHalf,
                 int width, std::uint8_t* out) {
  if (!across) {
    if (!down) {
      std::memcpy(out, nearest, static_cast<std::size_t>(width));
      return;
    }
    const int bias = lowerHalf ? 2 : 1;
    for (int x = 0; x < width; ++x) out[x] = Sample((nearest[x] * 3 + other[x] + bias) >> 2);
    return;
  }
  if (!down) {
    out[0] = nearest[0];
    out[1] = Sample((nearest[0] * 3 + nearest[1] + 2) >> 2);
    for (int x = 1; x < width - 1; ++x) {
      const int here = nearest[x] * 3;
      out[2 * x] = Sample((here + nearest[x - 1] + 1) >> 2);
      out[2 * x + 1] = Sample((here + nearest[x + 1] + 2) >> 2);
    }
    out[2 * width - 2] = Sample((nearest[width - 1] * 3 + nearest[width - 2] + 1) >> 2);
    out[2 * width - 1] = nearest[width - 1];
    return;
  }
  // Both ways: each column first summed 3:1 down, then weighed 3:1 across.
  int last = 0, here = nearest[0] * 3 + other[0], next = nearest[1] * 3 + other[1];
  out[0] = Sample((here * 4 + 8) >> 4);
  out[1] = Sample((here * 3 + next + 7) >> 4);
  for (int x = 1; x < width - 1; ++x) {
    last = here;
    here = next;
    next = nearest[x + 1] * 3 + other[x + 1];
    out[2 * x] = Sample((here * 3 + last + 8) >> 4);
    out[2 * x + 1] = Sample((here * 3 + next + 7) >> 4);
  }
  last = here;
  here = next;
  out[2 * width - 2] = Sample((here * 3 + last + 8) >> 4);
  out[2 * width - 1] = Sample((here * 4 + 7) >> 4);
}

}  // namespace vantor::pictures
