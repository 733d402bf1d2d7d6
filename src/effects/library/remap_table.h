// Coordinate tables for the geometric effects (swirl, lenses, waves): for each destination pixel
// the source pixel at the top left of its 2 x 2 neighbourhood and the four bilinear weights in
// 1/255. Source points are clamped into the image, so a table never reaches outside it.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "effects/library/image_extent.h"
#include "effects/library/row_spans.h"
#include "platform/simd_level.h"

namespace vantor::gpx {

struct RemapTable {
  int width = 0;
  int height = 0;
  int sourceStride = 0;
  int stepX = 1;                     // 0 when the image is one pixel wide, so the right neighbour is itself
  int stepY = 0;                     // the source stride, or 0 when one pixel high
  std::vector<std::int32_t> offset;  // index of the top-left source pixel
  // Weights of the top-left, top-right, bottom-left and bottom-right neighbours, one byte each
  // from the low end; they sum to 255 times the pixel's shade (8 bytes a pixel with the offset).
  std::vector<std::uint32_t> weight;
  // Per row, the columns [first, second) outside which every entry samples its own pixel
  // unshaded (the radial effects leave the square's corners alone): those are copies.
  std::vector<std::pair<int, int>> moved;

  // Keeps the storage's capacity; grows it only for a larger image.
  void Reset(int w, int h, int stride);
  // Sets destination pixel (x, y) to sample the source at (sx, sy), in pixel units, times
  // shade (0..1: darkening only, so no channel can overflow).
  void Set(int x, int y, double sx, double sy, double shade = 1.0);
};

// Builds the table from map(x, y, sx, sy, shade), which gives each destination pixel's source
// point and may darken it (sx, sy start as x, y and shade as 1).
template <typename SourcePoint>
void BuildRemapTable(RemapTable& table, int width, int height, int sourceStride, const SourcePoint& map) {
  table.Reset(width, height, sourceStride);
  for (int y = 0; y < height; ++y) {
    int first = width, last = -1;
    for (int x = 0; x < width; ++x) {
      double sx = x, sy = y, shade = 1.0;
      map(x, y, sx, sy, shade);
      table.Set(x, y, sx, sy, shade);
      if (sx != x || sy != y || shade != 1.0) {
        if (first == width) first = x;
        last = x;
      }
    }
    table.moved[static_cast<std::size_t>(y)] = {first, last + 1 > first ? last + 1 : first};
  }
}

// dst (extent of the table) = bilinear samples of src; src must have the table's stride. Uses
// the library's vector level (AVX2 where the processor has it, else SSE2 where the target has
// it); the plain version is the reference they are tested against. The At form runs a given
// level (or the best below it). With spans, only those columns of dst are written.
void ApplyRemapTable(const RemapTable& table, const GpxImage& dst, const GpxImage& src, const RowSpans& spans = {});
void ApplyRemapTableAt(platform::SimdLevel level, const RemapTable& table, const GpxImage& dst, const GpxImage& src,
                       const RowSpans& spans = {});
void ApplyRemapTablePlain(const RemapTable& table, const GpxImage& dst, const GpxImage& src,
                          const RowSpans& spans = {});

// Centre and radius that every radial effect shares: the centre of the pixel grid and half the
// smaller side.
struct RadialFrame {
  double cx, cy, radius;
  static RadialFrame Of(int width, int height) {
    const int side = width < height ? width : height;
    return RadialFrame{(width - 1) * 0.5, (height - 1) * 0.5, side * 0.5};
  }
};

}  // namespace vantor::gpx
