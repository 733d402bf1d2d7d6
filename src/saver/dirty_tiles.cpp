// Conservative tile marking for lines and rings; see dirty_tiles.h.
#include "saver/dirty_tiles.h"

#include <algorithm>
#include <cmath>

namespace vantor::saver {
namespace {
// A rasterised line strays less than one pixel from the ideal one; two keeps clear of rounding.
constexpr double kMargin = 2.0;
}  // namespace

// The initialisers build on one another, so they rely on the order in which the class declares its
// members. Tile counts round up: a width of 40 gives (40 + 15) / 16 = 3 tiles, the last holding
// only 8 columns.
DirtyTiles::DirtyTiles(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      tilesX_((width_ + kTile - 1) / kTile), tilesY_((height_ + kTile - 1) / kTile),
      marks_(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_), 0) {}

void DirtyTiles::MarkTiles(int tileRow, int firstPixelX, int lastPixelX) {
  if (tileRow < 0 || tileRow >= tilesY_) return;
  firstPixelX = std::max(firstPixelX, 0);
  lastPixelX = std::min(lastPixelX, width_ - 1);
  // The two clamps leave a span wholly beside the surface reversed (-9 to -3 becomes 0 to -3), and
  // it marks nothing.
  if (firstPixelX > lastPixelX) return;
  std::uint8_t* row = marks_.data() + static_cast<std::size_t>(tileRow) * static_cast<std::size_t>(tilesX_);
  std::fill(row + firstPixelX / kTile, row + lastPixelX / kTile + 1, std::uint8_t{1});
}

void DirtyTiles::MarkLine(int x0, int y0, int x1, int y1) {
  const double top = std::min(y0, y1) - kMargin, bottom = std::max(y0, y1) + kMargin;
  const double left = std::min(x0, x1), right = std::max(x0, x1);
  const int firstRow = std::max(0, static_cast<int>(std::floor(top)) / kTile);
  const int lastRow = std::min(tilesY_ - 1, static_cast<int>(std::floor(std::min(bottom, height_ - 1.0))) / kTile);
  for (int ty = firstRow; ty <= lastRow; ++ty) {
    // The band of rows of this tile row, widened by the margin and cut to the line's own rows.
    const double bandTop = std::max(top, ty * kTile - kMargin);
    const double bandBottom = std::min(bottom, (ty + 1) * kTile - 1 + kMargin);
    // A line wholly above the surface still reaches row 0, because -5 / 16 truncates to 0; its
    // band is then empty and is dropped here.
    if (bandTop > bandBottom) continue;
    double xa = left, xb = right;
    // A horizontal line keeps its full extent, which also avoids dividing by zero.
    if (y0 != y1) {
      const double slope = static_cast<double>(x1 - x0) / (y1 - y0);
      xa = x0 + (bandTop - y0) * slope;
      xb = x0 + (bandBottom - y0) * slope;
      if (xa > xb) std::swap(xa, xb);
      // The margin rows carry the band past the line's ends, so x is cut back to the line's own
      // range. From (0, 0) to (100, 10) the band -2 to 12 gives x from -20 to 120, cut to 0 to
      // 100.
      xa = std::max(xa, left);
      xb = std::min(xb, right);
    }
    MarkTiles(ty, static_cast<int>(std::floor(xa - kMargin)), static_cast<int>(std::ceil(xb + kMargin)));
  }
}

// Tests each tile by the distances from the centre to its nearest and farthest pixel. Clamping the
// centre to the tile finds the nearest one, at distance 0 when the centre lies inside.
void DirtyTiles::MarkRing(double cx, double cy, double inner, double outer) {
  if (outer < 0) return;
  for (int ty = 0; ty < tilesY_; ++ty) {
    const double top = ty * kTile, bottom = std::min((ty + 1) * kTile, height_) - 1.0;
    for (int tx = 0; tx < tilesX_; ++tx) {
      const double left = tx * kTile, right = std::min((tx + 1) * kTile, width_) - 1.0;
      const double nx = std::clamp(cx, left, right) - cx, ny = std::clamp(cy, top, bottom) - cy;
      const double fx = std::max(std::abs(left - cx), std::abs(right - cx));
      const double fy = std::max(std::abs(top - cy), std::abs(bottom - cy));
      const double nearest = std::sqrt(nx * nx + ny * ny), farthest = std::sqrt(fx * fx + fy * fy);
      // With the centre at (0, 0), the second tile of the top row spans distances 16 to about
      // 34.4, so a ring from 10 to 15 misses it and one from 20 to 30 marks it.
      if (nearest <= outer && farthest >= inner) marks_[static_cast<std::size_t>(ty) * tilesX_ + tx] = 1;
    }
  }
}

void DirtyTiles::TakeRuns(std::vector<gfx::Rect>& out) {
  for (int ty = 0; ty < tilesY_; ++ty) {
    std::uint8_t* row = marks_.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesX_);
    for (int tx = 0; tx < tilesX_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < tilesX_ && row[tx]) row[tx++] = 0;
      // The right and bottom edges are exclusive: tiles 1 and 2 of a surface 40 wide give left 16
      // and right min(48, 40) = 40.
      out.push_back({start * kTile, ty * kTile, std::min(tx * kTile, width_), std::min((ty + 1) * kTile, height_)});
    }
  }
}

}  // namespace vantor::saver
