// The stroke sequences of the three wipe shapes: which lines or circles each frame adds to the
// reveal mask, and when the shape is complete. Pos and Phase carry over from frame to frame; an
// unknown kind has a Limit of 0 and is complete before its first frame. Coordinates are mask
// pixels and run one past the screen on every side (-1 and W or H).
#pragma once

#include <cstdint>
#include <vector>

namespace vantor::saver {

enum class WipeKind : std::int16_t { Sweep = 1, Circle = 2, Fan = 3 };

struct WipeStroke {
  enum class Shape { Line, Circle };
  Shape shape = Shape::Line;
  // Line: from (x0, y0) to (x1, y1), end pixel excluded. Circle: the bounding rectangle.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const WipeStroke&, const WipeStroke&) = default;
};

class WipeStrokes {
 public:
  WipeStrokes(int width, int height, std::int16_t kind, std::int32_t steps);

  // The shape is complete (Progress reached Limit, or Phase is -1): the wipe's frames end.
  bool Complete() const { return progress_ >= limit_ || phase_ == -1; }
  // The strokes of one frame, appended to `out`.
  void DrawFrame(std::vector<WipeStroke>& out);
  // After each frame: one step of Progress towards Limit.
  void EndFrame() { ++progress_; }

  std::int16_t kind() const { return kind_; }
  std::int32_t progress() const { return progress_; }
  std::int32_t limit() const { return limit_; }
  int centreX() const { return centreX_; }
  int centreY() const { return centreY_; }

 private:
  void SweepStroke(std::vector<WipeStroke>& out);
  void FanStroke(std::vector<WipeStroke>& out);

  int width_, height_;
  std::int16_t kind_;
  std::int32_t steps_;
  std::int32_t limit_ = 0;
  std::int32_t progress_ = 0;
  std::int32_t pos_ = 0;  // how far along the current side
  // The side the lines run to: for the sweep 0 top, 1 right, 2 bottom, 3 left; for the fan 0 the
  // bottom, 1 the right side; -1 once the last side is done.
  std::int16_t phase_ = 0;
  int centreX_, centreY_;  // (W / 2, H / 2), halves to even
};

}  // namespace vantor::saver
