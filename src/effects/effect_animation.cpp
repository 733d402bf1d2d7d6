// The animation tick. Each disc: the clean picture beneath it is copied, filtered, turned into
// a sprite (filtered inside, black outside) through the mask, and stamped onto the display by a
// black punch (AND mask) and an XOR of the sprite, so the square's corners keep what was there.
// A disc whose pixel position cannot be computed is skipped for that tick.
#include "effects/effect_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/disc_geometry.h"
#include "effects/effect_table.h"
#include "gfx/masked_stamp.h"
#include "resources/disc_mask.h"

namespace vantor::effects {
namespace {

using gfx::Rect;
using gfx::Rop;

// Under one twip per pixel, or no density at all, counts as the usual 96 dpi.
int SaneDpi(int dpi) { return dpi >= 1 && dpi <= 1440 ? dpi : 96; }

int DiscPixels(double tpp) { return units::RoundHalfEvenToInt32(kDiscSizeTwips / tpp).value_or(0); }

// A width in pixels as twips, to the nearest twip (exact wherever twips per pixel is whole).
std::int64_t ToTwips(int pixels, double tpp) { return std::llround(std::max(pixels, 0) * tpp); }

Rect ClipTo(const gfx::Surface& s, Rect r) {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s.width()), std::min(r.bottom, s.height())};
}

Rect Union(Rect a, Rect b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void CopyRect(gfx::Surface& dst, const gfx::Surface& src, Rect r) {
  gfx::BitBlt(dst, r.left, r.top, r.width(), r.height(), src, r.left, r.top, Rop::SrcCopy);
}

}  // namespace

EffectAnimation::EffectAnimation(platform::ProgramRandom& random, platform::Clock& clock)
    : random_(random), clock_(clock) {}

void EffectAnimation::Load(const ScreenGeometry& screen, const settings::Settings& settings) {
  InitPi();
  scale_ = {SaneDpi(screen.scale.dpiX), SaneDpi(screen.scale.dpiY)};
  discWidthPx_ = DiscPixels(scale_.ExactTwipsPerPixelX());
  discHeightPx_ = DiscPixels(scale_.ExactTwipsPerPixelY());
  for (auto& under : under_) under.Resize(discWidthPx_, discHeightPx_);
  filtered_.Resize(discWidthPx_, discHeightPx_);
  sprite_.Resize(discWidthPx_, discHeightPx_);
  mask_ = resources::MakeDiscMask(discWidthPx_, discHeightPx_);
  drawn_ = {};
  params_ = {};
  selection_ = {};

  const std::int64_t widthTwips = ToTwips(screen.widthPx, scale_.ExactTwipsPerPixelX());
  const std::int64_t heightTwips = ToTwips(screen.heightPx, scale_.ExactTwipsPerPixelY());
  PlaceDiscs(field_, widthTwips, heightTwips, scale_, random_, clock_);
  BuildEffectList(selection_, settings);
}

void EffectAnimation::ChooseNextEffect() { effects::ChooseNextEffect(selection_, params_, random_, clock_); }

void EffectAnimation::Tick(gfx::Surface& display, const gfx::Surface& picBase, std::vector<Rect>& changed) {
  StepEffectParams(params_, selection_.CurrentEffect);

  // Wipe the previous frame's discs. Everywhere else the display already equals the picture.
  std::array<std::optional<Rect>, DiscCount> previous = drawn_;
  if (restore_ == Restore::WholeWindow) {
    CopyRect(display, picBase, {0, 0, display.width(), display.height()});
    changed.push_back(ClipTo(display, {0, 0, display.width(), display.height()}));
    previous = {};
  } else {
    for (const auto& square : previous)
      if (square) CopyRect(display, picBase, *square);
  }

  for (int i = 0; i < DiscCount; ++i) {
    DrawDisc(i, display, picBase);
    // Present the old and the new square of a disc as one rectangle: they lie a step apart.
    std::optional<Rect> area = previous[static_cast<std::size_t>(i)];
    if (const auto& now = drawn_[static_cast<std::size_t>(i)]) area = area ? Union(*area, *now) : *now;
    if (area) {
      const Rect visible = ClipTo(display, *area);
      if (!visible.IsEmpty()) changed.push_back(visible);
    }
  }

  MoveDiscs(field_, ToTwips(display.width(), scale_.ExactTwipsPerPixelX()),
            ToTwips(display.height(), scale_.ExactTwipsPerPixelY()));
  CollideDiscs(field_, 0, 1, scale_, random_);
  CollideDiscs(field_, 0, 2, scale_, random_);
  CollideDiscs(field_, 1, 2, scale_, random_);
}

void EffectAnimation::DrawDisc(int i, gfx::Surface& display, const gfx::Surface& picBase) {
  const auto index = static_cast<std::size_t>(i);
  drawn_[index].reset();
  const Disc& disc = field_.Discs[index];
  const auto px = units::RoundHalfEvenToInt32(static_cast<double>(disc.X) / scale_.ExactTwipsPerPixelX());
  const auto py = units::RoundHalfEvenToInt32(static_cast<double>(disc.Y) / scale_.ExactTwipsPerPixelY());
  const int w = discWidthPx_, h = discHeightPx_;
  if (!px || !py || *px > std::numeric_limits<int>::max() - w || *py > std::numeric_limits<int>::max() - h) return;

  gfx::Surface& under = under_[index];
  gfx::BitBlt(under, 0, 0, under.width(), under.height(), picBase, *px, *py, Rop::SrcCopy);
  CallEffect(selection_.CurrentEffect, GpxImageOf(filtered_), GpxImageOf(under), params_.EffectParam[index], i + 1);

  // MERGEPAINT and SRCAND into the sprite, SRCAND and SRCINVERT onto the display, in one pass.
  gfx::StampThroughMask(display, *px, *py, w, h, sprite_, mask_, filtered_);
  // Kept in full (not clipped) so that the next tick restores exactly what BitBlt touched.
  drawn_[index] = Rect{*px, *py, *px + w, *py + h};
}

}  // namespace vantor::effects
