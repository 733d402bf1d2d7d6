// Stroke rules of the sweep, circle and fan wipes; see wipe_strokes.h.
#include "saver/wipe_strokes.h"

#include <cmath>

#include "units/rounding.h"

namespace vantor::saver {
namespace {
int HalfRoundedToEven(std::int64_t n) { return static_cast<int>(units::DivideRoundingHalfEven(n, 2)); }
}  // namespace

WipeStrokes::WipeStrokes(int width, int height, std::int16_t kind, std::int32_t steps)
    : width_(width), height_(height), kind_(kind), steps_(steps),
      centreX_(HalfRoundedToEven(width)), centreY_(HalfRoundedToEven(height)) {
  switch (static_cast<WipeKind>(kind)) {
    case WipeKind::Sweep:
      limit_ = 2 * width + 2 * height;
      break;
    case WipeKind::Circle: {
      const double hw = width / 2.0, hh = height / 2.0;
      limit_ = static_cast<std::int32_t>(units::RoundHalfEven(std::sqrt(hw * hw + hh * hh)));
      break;
    }
    case WipeKind::Fan:
      limit_ = width + height;
      break;
    default:
      limit_ = 0;
  }
}

void WipeStrokes::DrawFrame(std::vector<WipeStroke>& out) {
  if (static_cast<WipeKind>(kind_) == WipeKind::Circle) {
    --progress_;
    for (std::int32_t i = 0; i < steps_; ++i) {
      const std::int64_t p = progress_;
      out.push_back({WipeStroke::Shape::Circle, HalfRoundedToEven(width_ - 2 * p), HalfRoundedToEven(height_ - 2 * p),
                     HalfRoundedToEven(width_ + 2 * p), HalfRoundedToEven(height_ + 2 * p)});
      ++progress_;
    }
    return;
  }
  for (std::int32_t i = 0; i < steps_; ++i) {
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
