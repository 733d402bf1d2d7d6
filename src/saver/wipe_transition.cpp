// The wipe's frames: strokes into the mask, then the four-blit composite over the touched tiles.
#include "saver/wipe_transition.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/ellipse_spans.h"

namespace vantor::saver {

WipeTransition::WipeTransition(int width, int height, std::int16_t kind, std::int32_t steps)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), strokes_(width_, height_, kind, steps),
      mask_(width_ + 2, height_ + 2, 0), scratch_(width_, DirtyTiles::kTile), tiles_(width_, height_) {}

bool WipeTransition::DrawFrame(gfx::Surface& target, const gfx::Surface& source, std::vector<gfx::Rect>& changed) {
  if (strokes_.Complete()) return false;
  frame_.clear();
  strokes_.DrawFrame(frame_);
  runs_.clear();
  if (static_cast<WipeKind>(strokes_.kind()) == WipeKind::Circle) {
    DrawCircleStrokes(frame_);
  } else {
    for (const WipeStroke& s : frame_) {
      gfx::DrawLine(mask_, s.x0, s.y0, s.x1, s.y1, kMaskWhite);
      tiles_.MarkLine(s.x0, s.y0, s.x1, s.y1);
    }
    tiles_.TakeRuns(runs_);
  }
  for (const gfx::Rect& r : runs_) Composite(target, source, r);
  changed.insert(changed.end(), runs_.begin(), runs_.end());
  strokes_.EndFrame();
  return true;
}

// The circles of one frame grow about a centre that moves by half a pixel with the parity of
// the radius (halves round to even), so each centre's circles are nested: only the largest of
// each can whiten a pixel that is still black, and only in the ring outside the circles of
// earlier frames. Drawing those there alone (the same runs then go to the composite) leaves the
// target as drawing every circle everywhere would.
void WipeTransition::DrawCircleStrokes(const std::vector<WipeStroke>& frame) {
  std::vector<const WipeStroke*> largest;  // one per centre
  for (const WipeStroke& s : frame) {
    const auto sameCentre = [&](const WipeStroke* l) { return l->x0 + l->x1 == s.x0 + s.x1 && l->y0 + l->y1 == s.y0 + s.y1; };
    auto it = std::find_if(largest.begin(), largest.end(), sameCentre);
    if (it == largest.end()) largest.push_back(&s);
    else if (std::abs(s.x1 - s.x0) > std::abs((*it)->x1 - (*it)->x0)) *it = &s;
  }
  double frameRadius = revealedRadius_;
  for (const WipeStroke* c : largest) {
    const double radius = std::abs(c->x1 - c->x0) / 2.0;
    const double cx = (c->x0 + c->x1 - 1) / 2.0, cy = (c->y0 + c->y1 - 1) / 2.0;
    // The other centre's circles of the last frame may be a pixel smaller and half a pixel off.
    tiles_.MarkRing(cx, cy, revealedRadius_ - 4.0, radius + 2.0);
    frameRadius = std::max(frameRadius, radius);
  }
  revealedRadius_ = frameRadius;
  tiles_.TakeRuns(runs_);
  for (const WipeStroke* c : largest) FillCircleInRuns(*c);
}

// The pen and the brush are both white, so a circle whitens exactly the spans of its rows. They
// are traced once per circle and filled only inside the runs; boxes of two pixels or less, which
// GDI draws as outline alone, go through FillEllipse itself.
void WipeTransition::FillCircleInRuns(const WipeStroke& c) {
  const int left = std::min(c.x0, c.x1), top = std::min(c.y0, c.y1);
  const int width = std::abs(c.x1 - c.x0), height = std::abs(c.y1 - c.y0);
  if (width <= 2 || height <= 2) {
    for (const gfx::Rect& r : runs_) {
      gfx::Surface window = gfx::Surface::Wrap(mask_.row(r.top) + r.left, r.width(), r.height(), mask_.stride());
      gfx::FillEllipse(window, c.x0 - r.left, c.y0 - r.top, c.x1 - r.left, c.y1 - r.top, kMaskWhite, kMaskWhite);
    }
    return;
  }
  const gfx::EllipseSpans spans(width, height);
  for (const gfx::Rect& r : runs_) {
    for (int y = r.top; y < r.bottom; ++y) {
      const gfx::Span span = spans.Row(static_cast<std::int64_t>(y) - top);
      if (span.empty()) continue;
      const std::int64_t from = std::max<std::int64_t>(left + span.left, r.left);
      const std::int64_t to = std::min<std::int64_t>(left + span.right + 1, r.right);
      if (from < to) std::fill(mask_.row(y) + from, mask_.row(y) + to, kMaskWhite);
    }
  }
}

void WipeTransition::Composite(gfx::Surface& target, const gfx::Surface& source, const gfx::Rect& r) {
  const int w = r.width(), h = r.height();
  gfx::BitBlt(scratch_, 0, 0, w, h, mask_, r.left, r.top, gfx::Rop::NotSrcCopy);
  gfx::BitBlt(target, r.left, r.top, w, h, scratch_, 0, 0, gfx::Rop::SrcAnd);
  gfx::BitBlt(mask_, r.left, r.top, w, h, source, r.left, r.top, gfx::Rop::SrcAnd);
  gfx::BitBlt(target, r.left, r.top, w, h, mask_, r.left, r.top, gfx::Rop::SrcPaint);
}

}  // namespace vantor::saver
