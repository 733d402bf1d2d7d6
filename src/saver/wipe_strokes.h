// The stroke sequences of the three wipe shapes: which lines or circles each frame adds to the
// reveal mask, and when the shape is complete. Pos and Phase carry over from frame to frame; an
// unknown kind has a Limit of 0 and is complete before its first frame. Coordinates are mask
// pixels and run one past the screen on every side (-1 and W or H).
//
// `steps` is the strokes per frame on a 1024 x 768 screen. On another size each frame draws as
// large a share of the shape's whole sequence as it would there, so a wipe of each kind takes the
// same number of frames on every screen; the sequence itself (and so the shape at any share of
// it) is the same whatever the frames, and at 1024 x 768 every frame draws exactly `steps`.
// The sweep and the fan end when their last side is drawn: their Limit, a count of frames that
// frames of 30 strokes never reached, would cut them short on screens under 60 pixels across and
// down now that every screen takes as many frames as 1024 x 768.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor::saver {

enum class WipeKind : std::int16_t { Sweep = 1, Circle = 2, Fan = 3 };

inline constexpr int kWipePaceWidth = 1024, kWipePaceHeight = 768;  // where `steps` is meant as given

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

  // The shape is complete: the circle's Progress reached Limit, the sweep's or fan's Phase is -1
  // (their Limit of 0 marks a screen without pixels). The wipe's frames end.
  bool Complete() const {
    if (limit_ <= 0) return true;
    return static_cast<WipeKind>(kind_) == WipeKind::Circle ? progress_ >= limit_ : phase_ == -1;
  }
  // The strokes of one frame, appended to `out`.
  void DrawFrame(std::vector<WipeStroke>& out);
  // After each frame: one step of Progress towards Limit.
  void EndFrame() {
    ++progress_;
    ++frame_;
  }

  std::int16_t kind() const { return kind_; }
  std::int32_t progress() const { return progress_; }
  std::int32_t limit() const { return limit_; }
  int centreX() const { return centreX_; }
  int centreY() const { return centreY_; }

 private:
  // How far into its sequence (strokes; for the circle, radii) the shape is after this frame.
  std::int64_t ReachAfterThisFrame() const;
  void SweepStroke(std::vector<WipeStroke>& out);
  void FanStroke(std::vector<WipeStroke>& out);

  int width_, height_;
  std::int16_t kind_;
  std::int32_t steps_;
  // The length of the shape's sequence here and at 1024 x 768: lines until Phase -1, radii until Limit.
  std::int64_t sequence_ = 0, paceSequence_ = 1;
  std::int64_t frame_ = 0;
  std::int64_t linesDrawn_ = 0;
  std::int32_t limit_ = 0;
  std::int32_t progress_ = 0;
  std::int32_t pos_ = 0;  // how far along the current side
  // The side the lines run to: for the sweep 0 top, 1 right, 2 bottom, 3 left; for the fan 0 the
  // bottom, 1 the right side; -1 once the last side is done.
  std::int16_t phase_ = 0;
  int centreX_, centreY_;  // (W / 2, H / 2), halves to even
};

}  // namespace vantor::saver
