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

// Offsets along the minor axis, step by step: step * minor / major rounded, exact halves towards
// minus infinity. The quotient and remainder of step * |minor| are carried from step to step,
// so there is no division per pixel; 0 <= step < major, |minor| <= major < 2^32.
class MinorAxis {
 public:
  MinorAxis(std::uint64_t firstStep, std::int64_t minor, std::uint64_t major)
      : magnitude_(static_cast<std::uint64_t>(minor < 0 ? -minor : minor)), major_(major), down_(minor < 0) {
    const std::uint64_t p = firstStep * magnitude_;  // below 2^64
    quotient_ = p / major;
    remainder_ = p % major;
  }
  std::int64_t Offset() const {
    const std::int64_t q = static_cast<std::int64_t>(quotient_);
    if (!down_) return q + (2 * remainder_ > major_ ? 1 : 0);  // halves stay down
    return -(q + (2 * remainder_ >= major_ ? 1 : 0));           // halves go down
  }
  void Step() {
    remainder_ += magnitude_;
    if (remainder_ >= major_) {
      remainder_ -= major_;
      ++quotient_;
    }
  }

 private:
  std::uint64_t magnitude_, major_, quotient_ = 0, remainder_ = 0;
  bool down_;
};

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
  // Steps t = 0 .. length-1 land on majorStart + t * direction; visit those inside the surface.
  const std::int64_t direction = majorDelta > 0 ? 1 : -1;
  const Extent steps = ExtentFromSigned(majorStart, direction * static_cast<std::int64_t>(length));
  const ClippedRun visible = ClipRun(steps.start, steps.length, majorLimit);
  if (visible.count == 0) return;
  // The first visible step: the low end of the run going forwards, its high end going backwards.
  const std::int64_t firstMajor =
      direction > 0 ? steps.start + visible.skip : steps.start + visible.skip + visible.count - 1;
  MinorAxis minorAxis(static_cast<std::uint64_t>((firstMajor - majorStart) * direction), minorDelta, length);
  for (std::int64_t k = 0; k < visible.count; ++k, minorAxis.Step()) {
    const std::int64_t major = firstMajor + k * direction;
    const std::int64_t minor = minorStart + minorAxis.Offset();
    if (minor < 0 || minor >= minorLimit) continue;
    if (xMajor)
      dst.row(static_cast<int>(minor))[major] = value;
    else
      dst.row(static_cast<int>(major))[minor] = value;
  }
}

}  // namespace vantor::gfx
