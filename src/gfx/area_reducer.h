// Resampling by area averaging: every output pixel is the mean of the source area it covers,
// source pixels cut by its edges counting by the share that lies inside. Smooth where a
// reduction would otherwise drop whole rows and columns; a source of the output's own size comes
// through unchanged. The source is fed row by row, top first, so a large picture never has to be
// held whole: memory is one source row of sums plus the output.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/surface.h"

namespace vantor::gfx {

// One source pixel's part of one output pixel, across.
struct AreaShare {
  int source;
  std::uint32_t weight;
};

class AreaReducer {
 public:
  // Sizes below 1 make an empty output that takes no rows.
  AreaReducer(int sourceWidth, int sourceHeight, int width, int height);
  // Only output rows firstRow .. firstRow + rows - 1 (a band, so that bands can be made side by
  // side); it takes the source rows FirstSourceRow() .. EndSourceRow() - 1.
  AreaReducer(int sourceWidth, int sourceHeight, int width, int height, int firstRow, int rows);
  // The same band written into `into` (width x the band's rows, a view of the caller's memory,
  // say the band's place in the whole output) instead of pixels of its own; any other size is
  // ignored and the band gets its own.
  AreaReducer(int sourceWidth, int sourceHeight, int width, int height, int firstRow, int rows, Surface into);

  int FirstSourceRow() const { return sourceRow_; }
  int EndSourceRow() const { return endSourceRow_; }
  // The next source row (sourceWidth pixels); rows past the last one needed are ignored.
  void AddRow(const Pixel* row);
  bool Complete() const { return outRow_ >= endRow_; }
  Surface Take() { return std::move(out_); }
  // The plain loops instead of their vector form (the same bits), for tests.
  void UsePlainLoops() { vector_ = false; }

 private:
  using Share = AreaShare;
  int sourceWidth_, sourceHeight_;
  int width_, height_;
  int sourceRow_ = 0, endSourceRow_ = 0;
  int firstRow_ = 0, outRow_ = 0, endRow_ = 0;
  std::uint64_t skipFirst_ = 0;         // of the first source row, the part above the band
  std::uint64_t rowCovered_ = 0;        // of the current output row, in units of 1 / sourceHeight
  std::uint64_t downScale_ = 0;         // 2^40 / sourceHeight
  std::uint64_t acrossScale_ = 0;       // 2^40 / sourceWidth
  std::vector<int> firstShare_;         // per output column, into shares_
  std::vector<Share> shares_;
  bool vector_ = true;
  std::vector<std::uint32_t> columns_;  // the current output row's weighted column sums, 4 lanes a pixel
  std::vector<std::uint16_t> means_;    // their means in 1/256 of a level
  Surface out_;
  void FinishOutputRow();
};

// The whole of src resampled to width x height.
Surface ReduceByAreaAveraging(const Surface& src, int width, int height);

}  // namespace vantor::gfx
