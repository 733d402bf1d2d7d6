// Stroke rules of the sweep, circle and fan wipes; see wipe_strokes.h.
#include "saver/wipe_strokes.h"

#include <algorithm>
#include <cmath>

#include "units/rounding.h"

namespace vantor::saver {
namespace {
int HalfRoundedToEven(std::int64_t n) { return static_cast<int>(units::DivideRoundingHalfEven(n, 2)); }

std::int32_t HalfDiagonal(int width, int height) {
  const double hw = width / 2.0, hh = height / 2.0;
  return static_cast<std::int32_t>(units::RoundHalfEven(std::sqrt(hw * hw + hh * hh)));
}

// The sweep's lines: W + 2 along the top (its switch included), then H + 1, W + 1 and H + 1.
std::int64_t SweepLines(std::int64_t width, std::int64_t height) { return 2 * width + 2 * height + 5; }
// The fan's lines: W + 2 along the bottom (the line back to (0, H) included), then H + 1.
std::int64_t FanLines(std::int64_t width, std::int64_t height) { return width + height + 3; }
}  // namespace

WipeStrokes::WipeStrokes(int width, int height, std::int16_t kind, std::int32_t steps)
    : width_(width), height_(height), kind_(kind), steps_(steps),
      centreX_(HalfRoundedToEven(width)), centreY_(HalfRoundedToEven(height)) {
  switch (static_cast<WipeKind>(kind)) {
    case WipeKind::Sweep:
      limit_ = 2 * width + 2 * height;
      sequence_ = SweepLines(width, height);
      paceSequence_ = SweepLines(kWipePaceWidth, kWipePaceHeight);
      break;
    case WipeKind::Circle:
      limit_ = HalfDiagonal(width, height);
      sequence_ = limit_;
      paceSequence_ = HalfDiagonal(kWipePaceWidth, kWipePaceHeight);
      break;
    case WipeKind::Fan:
      limit_ = width + height;
      sequence_ = FanLines(width, height);
      paceSequence_ = FanLines(kWipePaceWidth, kWipePaceHeight);
      break;
    default:
      limit_ = 0;
  }
}

// Frame f ends (f + 1) * steps / (the sequence at 1024 x 768) of the way through the sequence,
// rounded down: the last frame is the same one on every screen. Fewer than one step would never
// end the wipe; more than the sequence at 1024 x 768 has end it in the first frame all the same,
// and are capped so that the product stays small.
std::int64_t WipeStrokes::ReachAfterThisFrame() const {
  const std::int64_t steps = std::clamp<std::int64_t>(steps_, 1, paceSequence_);
  return steps * (frame_ + 1) * sequence_ / paceSequence_;
}

void WipeStrokes::DrawFrame(std::vector<WipeStroke>& out) {
  if (static_cast<WipeKind>(kind_) == WipeKind::Circle) {
    const std::int64_t radii = ReachAfterThisFrame() - progress_;  // Progress is the radius reached
    --progress_;
    for (std::int64_t i = 0; i < radii; ++i) {
      const std::int64_t p = progress_;
      out.push_back({WipeStroke::Shape::Circle, HalfRoundedToEven(width_ - 2 * p), HalfRoundedToEven(height_ - 2 * p),
                     HalfRoundedToEven(width_ + 2 * p), HalfRoundedToEven(height_ + 2 * p)});
      ++progress_;
    }
    return;
  }
  for (const std::int64_t reach = ReachAfterThisFrame(); linesDrawn_ < reach; ++linesDrawn_) {
    if (static_cast<WipeKind>(kind_) == WipeKind::Sweep) SweepStroke(out);
    else if (static_cast<WipeKind>(kind_) == WipeKind::Fan) FanStroke(out);
    ++pos_;
  }
}

void WipeStrokes::SweepStroke(std::vector<WipeStroke>& out) {
  const auto line = [&](int x, int y) { out.push_back({WipeStroke::Shape::Line, centreX_, centreY_, x, y}); };
  switch (phase_) {
    case 0:
      line(pos_, -1);
      if (pos_ > width_) { phase_ = 1; pos_ = 0; }
      break;
    case 1:
      line(width_, pos_);
      if (pos_ > height_) { phase_ = 2; pos_ = 0; }
      break;
    case 2:
      line(width_ - pos_, height_);
      if (pos_ > width_) { phase_ = 3; pos_ = 0; }
      break;
    case 3:
      line(-1, height_ - pos_);
      if (pos_ > height_) { phase_ = -1; pos_ = 0; }
      break;
    default:
      break;
  }
}

void WipeStrokes::FanStroke(std::vector<WipeStroke>& out) {
  const auto line = [&](int x, int y) { out.push_back({WipeStroke::Shape::Line, 0, 0, x, y}); };
  switch (phase_) {
    case 0:
      if (pos_ > width_) { phase_ = 1; pos_ = 0; }
      line(pos_, height_);  // the branch was chosen before the switch: one line back to (0, H)
      break;
    case 1:
      if (pos_ > height_) { phase_ = -1; pos_ = 0; }
      line(width_, height_ - pos_);
      break;
    default:
      break;
  }
}

}  // namespace vantor::saver
