// One axis of GDI's stretch clipping (see stretch_clip.h), in 64 bits where GDI uses 32.
#include "gfx/stretch_clip.h"

#include <algorithm>
#include <utility>

#include "gfx/extent.h"

namespace vantor::gfx {
namespace {

// a * b / c rounded towards zero, for |a| <= 2^31 + 2 and |b|, |c| <= 2^31 (c != 0): here a is
// always an offset inside a rectangle, so the product stays below 2^63.
std::int64_t MulDivTowardZero(std::int64_t a, std::int64_t b, std::int64_t c) {
  const bool negative = ((a < 0) != (b < 0)) != (c < 0);
  const std::uint64_t magnitude =
      static_cast<std::uint64_t>(a < 0 ? -a : a) * static_cast<std::uint64_t>(b < 0 ? -b : b);
  const std::int64_t q = static_cast<std::int64_t>(magnitude / static_cast<std::uint64_t>(c < 0 ? -c : c));
  return negative ? -q : q;
}

}  // namespace

StretchClip ClipStretchAxis(int dOrigin, int dSize, int dstLimit, int sOrigin, int sSize, int srcLimit) {
  StretchClip clip;
  const Extent d = ExtentFromSigned(dOrigin, dSize), s = ExtentFromSigned(sOrigin, sSize);
  std::int64_t srcFirst = std::max<std::int64_t>(s.start, 0);
  std::int64_t srcEnd = std::min<std::int64_t>(s.start + s.length, srcLimit);
  std::int64_t dstFirst = std::max<std::int64_t>(d.start, 0);
  std::int64_t dstEnd = std::min<std::int64_t>(d.start + d.length, dstLimit);
  if (srcFirst >= srcEnd || dstFirst >= dstEnd) return clip;
  std::int64_t x = dOrigin;
  if (dSize != sSize) {
    // The visible source in destination coordinates.
    const std::int64_t sShift = static_cast<std::int64_t>(sOrigin) + (sSize < 0 ? 1 : 0);
    std::int64_t lo = MulDivTowardZero(srcFirst - sShift, dSize, sSize);
    std::int64_t hi = MulDivTowardZero(srcEnd - sShift, dSize, sSize);
    if (lo > hi) std::swap(lo, hi);
    const std::int64_t sLast = static_cast<std::int64_t>(sOrigin) + sSize;
    if (sSize < 0 && dSize > 0 && (sLast + 1 < srcFirst || sOrigin > srcEnd))
      x += (dSize - hi) - lo;
    else if (sSize > 0 && dSize < 0 && (sOrigin < srcFirst || sLast > srcEnd))
      x -= hi - (dSize - lo);
    dstFirst = std::max(dstFirst, x + lo - 1);
    dstEnd = std::min(dstEnd, x + hi + 1);
    if (dstFirst >= dstEnd) return clip;
    // ... and the destination that is left back in source coordinates.
    const std::int64_t dShift = x + (dSize < 0 ? 1 : 0);
    std::int64_t back0 = sOrigin + MulDivTowardZero(dstFirst - dShift, sSize, dSize);
    std::int64_t back1 = sOrigin + MulDivTowardZero(dstEnd - dShift, sSize, dSize);
    if (back0 > back1) std::swap(back0, back1);
    srcFirst = std::max(srcFirst, back0 - 1);
    srcEnd = std::min(srcEnd, back1 + 1);
    if (srcFirst >= srcEnd) return clip;
  }
  return {false, x, dstFirst, dstEnd, srcFirst, srcEnd};
}

}  // namespace vantor::gfx
