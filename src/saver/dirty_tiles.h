// A coarse record of where a frame may have changed a surface: 16 x 16-pixel tiles, marked
// conservatively (a marked tile may hold no change; an unmarked one holds none), handed back as
// runs of marked tiles per tile row, clipped to the surface.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/raster_ops.h"

namespace vantor::saver {

class DirtyTiles {
 public:
  static constexpr int kTile = 16;

  DirtyTiles(int width, int height);

  // Every pixel that a one-pixel line between the points may set, with a margin for rounding.
  void MarkLine(int x0, int y0, int x1, int y1);
  // Every pixel whose centre lies between the two distances from (cx, cy); inner < 0 means a disc.
  void MarkRing(double cx, double cy, double inner, double outer);

  // The marked area as rectangles (one per run of marked tiles in a tile row); clears the marks.
  void TakeRuns(std::vector<gfx::Rect>& out);

 private:
  void MarkTiles(int tileRow, int firstPixelX, int lastPixelX);

  int width_, height_;
  int tilesX_, tilesY_;
  std::vector<std::uint8_t> marks_;
};

}  // namespace vantor::saver
