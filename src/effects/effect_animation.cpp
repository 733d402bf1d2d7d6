// The animation tick. Each disc: the clean picture beneath it is filtered, turned into a sprite
// (filtered inside, black outside) through the mask, and stamped onto the display by a black
// punch (AND mask) and an XOR of the sprite, so the square's corners keep what was there; the
// stamp copies the filtered runs, which is what those raster operations give. A per-pixel effect
// is run over those runs alone, straight onto the display, which gives the same pixels; so is a
// geometric one, from the square's own table, where the square lies inside the display.
// A disc whose pixel position cannot be computed is skipped for that tick.
#include "effects/effect_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/disc_geometry.h"
#include "effects/effect_table.h"
#include "gfx/masked_stamp.h"
#include "gfx/row_ops.h"
#include "platform/prefetch.h"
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

// How many rows ahead the restore asks for the lines it will copy.
constexpr int kRestoreAhead = 4;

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
  for (auto& under : under_) under = {};
  filtered_.Resize(discWidthPx_, discHeightPx_);
  mask_ = resources::MakeDiscMask(discWidthPx_, discHeightPx_);
  blackRun_ = resources::BlackRunsOf(mask_);
  drawn_ = {};
  params_ = {};
  selection_ = {};

  const std::int64_t widthTwips = ToTwips(screen.widthPx, scale_.ExactTwipsPerPixelX());
  const std::int64_t heightTwips = ToTwips(screen.heightPx, scale_.ExactTwipsPerPixelY());
  PlaceDiscs(field_, widthTwips, heightTwips, scale_, random_, clock_);
  BuildEffectList(selection_, settings);
}

void EffectAnimation::ChooseNextEffect() { effects::ChooseNextEffect(selection_, params_, random_, clock_); }

void EffectAnimation::Tick(gfx::Surface& display, const gfx::Surface& composed, std::vector<Rect>& changed) {
  StepEffectParams(params_, selection_.CurrentEffect);

  std::array<std::optional<Rect>, DiscCount> previous = drawn_, next;
  for (int i = 0; i < DiscCount; ++i) next[static_cast<std::size_t>(i)] = SquareOf(i);
  // Every row this tick touches is a page of its own on both pictures, and the pages' address
  // translations are as cold as their pixels by the next tick: asking for one line of each row
  // first, in one run, lets the processor walk many of them at once instead of one by one as
  // the restore and the effects reach them. (Written out here: a function that only prefetches
  // has no effect the compiler must keep.)
  for (int i = 0; i < DiscCount; ++i) {
    std::optional<Rect> area = previous[static_cast<std::size_t>(i)];
    if (const auto& now = next[static_cast<std::size_t>(i)]) area = area ? Union(*area, *now) : *now;
    if (!area) continue;
    const Rect rows = ClipTo(composed, ClipTo(display, *area));
    if (rows.IsEmpty()) continue;
    const int middle = rows.left + rows.width() / 2;
    for (int y = rows.top; y < rows.bottom; ++y) {
      platform::PrefetchBytes(display.row(y) + middle, 1);
      platform::PrefetchBytes(composed.row(y) + middle, 1);
    }
  }

  // Wipe the previous frame's discs. Everywhere else the display already equals the picture.
  if (restore_ == Restore::WholeWindow) {
    CopyRect(display, composed, {0, 0, display.width(), display.height()});
    changed.push_back(ClipTo(display, {0, 0, display.width(), display.height()}));
    previous = {};
  } else {
    for (const auto& square : previous)
      if (square) RestoreAroundDiscs(display, composed, *square, next);
  }

  for (int i = 0; i < DiscCount; ++i) {
    DrawDisc(i, display, composed);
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

std::optional<Rect> EffectAnimation::SquareOf(int i) const {
  const Disc& disc = field_.Discs[static_cast<std::size_t>(i)];
  const auto px = units::RoundHalfEvenToInt32(static_cast<double>(disc.X) / scale_.ExactTwipsPerPixelX());
  const auto py = units::RoundHalfEvenToInt32(static_cast<double>(disc.Y) / scale_.ExactTwipsPerPixelY());
  const int w = discWidthPx_, h = discHeightPx_;
  if (!px || !py || *px > std::numeric_limits<int>::max() - w || *py > std::numeric_limits<int>::max() - h) return {};
  return Rect{*px, *py, *px + w, *py + h};
}

// Copies the disc drawn in `square` last tick back to the clean picture: only its mask's black
// runs, since the stamp wrote nothing else (the corners still hold the picture, or another disc
// that its own restore clears), and not where a disc of this tick will cover the display whatever
// it holds: inside the mask's black run, the stamp's AND with the mask clears the pixel before
// the XOR, so restoring it first would be a copy thrown away.
void EffectAnimation::RestoreAroundDiscs(gfx::Surface& display, const gfx::Surface& composed, const Rect& square,
                                         const std::array<std::optional<Rect>, DiscCount>& next) {
  const Rect r = ClipTo(composed, ClipTo(display, square));
  if (r.IsEmpty()) return;
  const gfx::RowOp copy = gfx::FastRowOp(Rop::SrcCopy);
  std::array<std::pair<int, int>, DiscCount> covered{};  // this row's covered columns, per disc
  for (int y = r.top; y < r.bottom; ++y) {
    // square.left + run end cannot overflow: a square lies wholly below the int limit.
    const auto [drawnFrom, drawnTo] = blackRun_[static_cast<std::size_t>(y - square.top)];
    const int left = std::max(r.left, square.left + drawnFrom), right = std::min(r.right, square.left + drawnTo);
    // The copies are a few pixels at each end of the run, each row in a page of its own and cold
    // since the last tick: ask for the ends a few rows on, so that their fetches overlap.
    if (const int ahead = y + kRestoreAhead; ahead < r.bottom) {
      const auto [aheadFrom, aheadTo] = blackRun_[static_cast<std::size_t>(ahead - square.top)];
      const int from = std::max(r.left, square.left + aheadFrom), to = std::min(r.right, square.left + aheadTo);
      if (from < to)
        for (const int x : {from, to - 1}) {
          platform::PrefetchBytes(display.row(ahead) + x, sizeof(gfx::Pixel));
          platform::PrefetchBytes(composed.row(ahead) + x, sizeof(gfx::Pixel));
        }
    }
    if (left >= right) continue;
    int count = 0;
    for (const auto& disc : next) {
      if (!disc || y < disc->top || y >= disc->bottom) continue;
      const auto [from, to] = blackRun_[static_cast<std::size_t>(y - disc->top)];
      if (from < to) covered[static_cast<std::size_t>(count++)] = {disc->left + from, disc->left + to};
    }
    for (int k = 1; k < count; ++k)  // at most three: insertion
      for (int j = k; j > 0 && covered[static_cast<std::size_t>(j)] < covered[static_cast<std::size_t>(j - 1)]; --j)
        std::swap(covered[static_cast<std::size_t>(j)], covered[static_cast<std::size_t>(j - 1)]);
    int x = left;
    for (int k = 0; k <= count && x < right; ++k) {
      const int end = k < count ? std::clamp(covered[static_cast<std::size_t>(k)].first, x, right) : right;
      if (x < end) copy(display.row(y) + x, composed.row(y) + x, end - x);
      if (k < count) x = std::max(x, covered[static_cast<std::size_t>(k)].second);
    }
  }
}

// The filter reads the clean picture in place when the square lies inside it (the library reads
// nothing outside its source): copying it aside first cost as much as the filter. A square past
// an edge goes through its copy, whose pixels beyond the picture are what they were.
gpx::GpxImage EffectAnimation::PictureBeneath(int i, const gfx::Surface& composed) {
  const Rect& square = *drawn_[static_cast<std::size_t>(i)];
  if (square.left >= 0 && square.top >= 0 && square.right <= composed.width() && square.bottom <= composed.height())
    // The library takes its source through the same view type as its output; it never writes it.
    return {const_cast<gfx::Pixel*>(composed.row(square.top)) + square.left, square.width(), square.height(),
            composed.stride()};
  gfx::Surface& under = under_[static_cast<std::size_t>(i)];
  const int stride = std::max(composed.stride(), square.width());
  if (under.stride() != stride && !square.IsEmpty()) {  // first use, or a picture of another layout: blank
    std::vector<gfx::Pixel>& pixels = underPixels_[static_cast<std::size_t>(i)];
    pixels.assign(static_cast<std::size_t>(square.height() - 1) * static_cast<std::size_t>(stride) +
                      static_cast<std::size_t>(square.width()),
                  0);
    under = gfx::Surface::Wrap(pixels.data(), square.width(), square.height(), stride);
  }
  gfx::BitBlt(under, 0, 0, under.width(), under.height(), composed, square.left, square.top, Rop::SrcCopy);
  return GpxImageOf(under);
}

// A per-pixel effect filters each visible black run of the mask straight from the clean picture
// onto the display: the same pixels the whole square's filter and the stamp would give there,
// without computing the square's corners or copying the runs through the filter buffer.
void EffectAnimation::FilterRunsOntoDisplay(int i, gfx::Surface& display, const gfx::Surface& composed) {
  const Rect& square = *drawn_[static_cast<std::size_t>(i)];
  // A square past an edge still takes its copy: what the copy keeps beyond the picture from
  // earlier ticks shows through a later effect that moves pixels, as it would have.
  PictureBeneath(i, composed);
  const int rows = std::min(static_cast<int>(blackRun_.size()), square.height());
  for (int r = 0; r < rows; ++r) {
    const std::int64_t y = std::int64_t{square.top} + r;
    if (y < 0 || y >= display.height()) continue;
    // The run's columns on the display, in 64 bits (left + column may overflow int).
    const auto [first, second] = blackRun_[static_cast<std::size_t>(r)];
    const std::int64_t from = std::max<std::int64_t>(std::int64_t{square.left} + first, 0);
    const std::int64_t to = std::min<std::int64_t>(std::int64_t{square.left} + second, display.width());
    if (from >= to) continue;
    const int row = static_cast<int>(y), column = static_cast<int>(from), count = static_cast<int>(to - from);
    if (row + 1 < display.height()) {  // the next row of both, as the stamp does
      platform::PrefetchBytes(display.row(row + 1) + column, static_cast<std::size_t>(count) * sizeof(gfx::Pixel));
      platform::PrefetchBytes(composed.row(row + 1) + column, static_cast<std::size_t>(count) * sizeof(gfx::Pixel));
    }
    const gpx::GpxImage source{const_cast<gfx::Pixel*>(composed.row(row)) + column, count, 1, count};  // only read
    CallEffect(selection_.CurrentEffect, {display.row(row) + column, count, 1, count}, source,
               params_.EffectParam[static_cast<std::size_t>(i)], i + 1);
  }
}

void EffectAnimation::DrawDisc(int i, gfx::Surface& display, const gfx::Surface& composed) {
  const auto index = static_cast<std::size_t>(i);
  drawn_[index] = SquareOf(i);
  if (!drawn_[index]) return;
  const int px = drawn_[index]->left, py = drawn_[index]->top;

  // The reference restore keeps the whole filter and stamp too, so tests hold the two apart.
  const EffectEntry* effect = FindEffect(selection_.CurrentEffect);
  const bool sameSize = display.width() == composed.width() && display.height() == composed.height();
  if (effect != nullptr && restore_ == Restore::ChangedSquares && sameSize) {
    if (effect->pixelwise) return FilterRunsOntoDisplay(i, display, composed);
    // An effect that reads the whole square writes the mask's runs straight onto the display
    // from the picture in place; past an edge it takes the copy and the stamp below.
    const Rect& square = *drawn_[index];
    if (effect->spansCall != nullptr && square.left >= 0 && square.top >= 0 && square.right <= display.width() &&
        square.bottom <= display.height()) {
      const gpx::GpxImage onDisplay{display.row(py) + px, square.width(), square.height(), display.stride()};
      const gpx::RowSpans runs{blackRun_.data(), static_cast<int>(blackRun_.size())};
      CallEffectOnSpans(selection_.CurrentEffect, onDisplay, PictureBeneath(i, composed), runs,
                        params_.EffectParam[index], i + 1);
      return;
    }
  }

  CallEffect(selection_.CurrentEffect, GpxImageOf(filtered_), PictureBeneath(i, composed), params_.EffectParam[index],
             i + 1);

  // MERGEPAINT and SRCAND into the sprite, SRCAND and SRCINVERT onto the display: with this mask
  // and a sprite that only these stamps touch, the filtered pixels of each black run.
  gfx::StampDiscRuns(display, px, py, blackRun_, filtered_);
  // drawn_ is kept in full (not clipped) so that the next tick restores exactly what was touched.
}

}  // namespace vantor::effects
