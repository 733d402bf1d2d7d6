// One-pixel lines as GDI draws them on DIB sections: one pixel per step of the longer axis, the
// start drawn and the end not; the shorter axis is rounded to nearest with exact halves going to
// the smaller coordinate, so a line and its reverse cover the same pixels. Only the steps inside
// the surface are visited, and the arithmetic stays in 64 bits for any int coordinates.
#include <cstdint>
#include <cstdlib>

#include "gfx/extent.h"
#include "gfx/raster_ops.h"

namespace vantor::gfx {
namespace {

// Offset along the minor axis after `step` steps of the major one: step * minor / major rounded,
// exact halves towards minus infinity. 0 <= step < major, |minor| <= major < 2^32.
std::int64_t MinorOffset(std::uint64_t step, std::int64_t minor, std::uint64_t major) {
  const std::uint64_t magnitude = static_cast<std::uint64_t>(minor < 0 ? -minor : minor);
  const std::uint64_t p = step * magnitude;  // below 2^64
  const std::uint64_t q = p / major, r = p % major;
  if (minor >= 0) return static_cast<std::int64_t>(q) + (2 * r > major ? 1 : 0);  // halves stay down
  return -(static_cast<std::int64_t>(q) + (2 * r >= major ? 1 : 0));              // halves go down
}

}  // namespace

void DrawLine(Surface& dst, int x0, int y0, int x1, int y1, Pixel value) {
  const std::int64_t dx = static_cast<std::int64_t>(x1) - x0, dy = static_cast<std::int64_t>(y1) - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
  const std::int64_t majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
  const std::int64_t majorLimit = xMajor ? dst.width() : dst.height();
  const std::int64_t minorLimit = xMajor ? dst.height() : dst.width();
  const std::uint64_t length = static_cast<std::uint64_t>(std::llabs(majorDelta));
  if (length == 0) return;
  // The steps taken are majorStart + t*sign for t in [0, length); keep those inside the surface.
  const Extent steps = ExtentFromSigned(majorStart, majorDelta > 0 ? static_cast<std::int64_t>(length)
                                                                   : -static_cast<std::int64_t>(length));
  const ClippedRun visible = ClipRun(steps.start, steps.length, majorLimit);
  for (std::int64_t k = 0; k < visible.count; ++k) {
    const std::int64_t major = steps.start + visible.skip + k;
    const std::uint64_t t = static_cast<std::uint64_t>(majorDelta > 0 ? major - majorStart : majorStart - major);
    const std::int64_t minor = minorStart + MinorOffset(t, minorDelta, length);
    if (minor < 0 || minor >= minorLimit) continue;
    if (xMajor)
      dst.row(static_cast<int>(minor))[major] = value;
    else
      dst.row(static_cast<int>(major))[minor] = value;
  }
}

}  // namespace vantor::gfx
