/*
 * Keeps the address and shape of a picture and hands out small views of it from cached column
 * strips. Taking a picture only lays the strips out and clears a flag per strip and band; asking
 * for a view picks one strip and copies the bands still unflagged. A caller takes a picture first,
 * then checks that a rectangle is covered before viewing it.
 */
#include "gfx/picture_strips.h"

#include <algorithm>

namespace vantor::gfx {

void PictureStrips::Take(const Surface& picture, int widest) {
  // A run may start at a strip's column 511 and still need `widest` columns: with widest = 300 it
  // ends at 811 = 512 + 299.
  const int wide = std::max(kStep, kStep + widest - 1);
  const bool sameLayout = picture.width() == width_ && picture.height() == height_ && widest == widest_;
  source_ = picture.empty() ? nullptr : picture.row(0);
  width_ = picture.width();
  height_ = picture.height();
  sourceStride_ = picture.stride();
  widest_ = widest;
  if (sourceStride_ <= kMostStrideInPlace || width_ <= wide || widest <= 0) {
    strips_.clear();
    memory_.reset();
    copied_.clear();
    return;
  }
  if (!sameLayout || strips_.empty()) {
    // The last strip reaches the picture's right edge; a run starting in it ends there.
    int count = 1;
    while ((count - 1) * kStep + wide < width_) ++count;
    const int stride = StrideAcrossCacheSets(wide);
    const std::size_t perStrip = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_);
    strips_.clear();
    memory_ = std::make_unique_for_overwrite<Pixel[]>(perStrip * static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
      strips_.push_back(Surface::Wrap(memory_.get() + perStrip * static_cast<std::size_t>(k),
                                      std::min(wide, width_ - k * kStep), height_, stride));
    bands_ = (height_ + kBandRows - 1) / kBandRows;
  }
  // Runs even when the strips are kept, since their pixels may be stale.
  copied_.assign(strips_.size() * static_cast<std::size_t>(bands_), 0);
}

bool PictureStrips::IsCopyOf(const Surface& picture) const {
  return (picture.empty() ? nullptr : picture.row(0)) == source_ && picture.width() == width_ &&
         picture.height() == height_ && picture.stride() == sourceStride_;
}

bool PictureStrips::Covers(const Rect& r) const {
  return !strips_.empty() && r.left >= 0 && r.top >= 0 && r.right <= width_ && r.bottom <= height_ && !r.IsEmpty() &&
         r.width() <= widest_;
}

Surface PictureStrips::View(const Rect& r) {
  // The last strip can be wider than kStep, hence the clamp: at width 3840 and widest 300 there
  // are 7 strips, and left = 3600 gives 7, clamped to 6.
  const int k = std::min(r.left / kStep, static_cast<int>(strips_.size()) - 1);
  Surface& strip = strips_[static_cast<std::size_t>(k)];
  const int left = k * kStep;
  for (int band = r.top / kBandRows; band <= (r.bottom - 1) / kBandRows; ++band) {
    std::uint8_t& done = copied_[static_cast<std::size_t>(k) * static_cast<std::size_t>(bands_) +
                                 static_cast<std::size_t>(band)];
    if (done) continue;
    for (int y = band * kBandRows; y < std::min(height_, (band + 1) * kBandRows); ++y)
      std::copy_n(source_ + static_cast<std::ptrdiff_t>(y) * sourceStride_ + left, strip.width(), strip.row(y));
    done = 1;
  }
  // The view owns nothing: it points into memory_, which a Take with another layout or a Clear
  // releases.
  return Surface::Wrap(strip.row(r.top) + (r.left - left), r.width(), r.height(), strip.stride());
}

}  // namespace vantor::gfx
