// A picture copied into overlapping strips of columns, so that any run of up to `widest` columns
// lies wholly in one strip, whose rows lie only as far apart as the strip is wide. A disc's rows
// of a 3840-pixel picture are 15 KB apart, each in a page (and a page walk) of its own; in a
// strip several of them share a page. The copy is made band by band as views ask for them, so a
// picture change costs only what the discs go on to read. A picture whose rows lie at most two
// pages apart is not copied: there the page walks cost no more than the copy's memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"

namespace vantor::gfx {

class PictureStrips {
 public:
  static constexpr int kStep = 512;     // columns from one strip's start to the next's
  static constexpr int kBandRows = 32;  // rows copied together
  static constexpr int kMostStrideInPlace = 2048;  // pixels from row to row of a picture read in place

  // Makes `picture` the one the views copy from, none of it copied yet; the strips keep their
  // memory where the layout is the one taken last. The picture must stay as it is while views
  // are asked for: take it again after it changes.
  void Take(const Surface& picture, int widest);
  // True when the picture taken last has this picture's memory, size and stride.
  bool IsCopyOf(const Surface& picture) const;
  // True when View may be asked for `r`: it lies inside the picture and is at most `widest` wide.
  bool Covers(const Rect& r) const;
  // The strip's pixels of r (which it covers), r's top left at (0, 0).
  Surface View(const Rect& r);
  int stride() const { return strips_.empty() ? 0 : strips_.front().stride(); }
  bool empty() const { return strips_.empty(); }
  void Clear() { *this = {}; }

 private:
  const Pixel* source_ = nullptr;
  int width_ = 0, height_ = 0, sourceStride_ = 0;
  int widest_ = 0;
  std::unique_ptr<Pixel[]> memory_;  // every strip's rows, strip after strip
  std::vector<Surface> strips_;      // strip k holds columns from k * kStep
  std::vector<std::uint8_t> copied_;  // per strip, per band: 1 once copied from the picture taken
  int bands_ = 0;                     // bands per strip
};

}  // namespace vantor::gfx
