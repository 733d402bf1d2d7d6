// Decoding a JPEG at 1/2, 1/4 or 1/8 of its size, for pictures shown much smaller than they are
// stored, where the system's codec cannot scale: only each block's lowest coefficients are
// transformed (scaled_idct), a row of blocks at a time, and the rows go straight on to be
// reduced, so memory follows the shown size, not the file. It takes what most cameras and
// editors write: baseline Huffman-coded frames (SOF0, SOF1) of 8-bit samples, grey or three
// components (YCbCr, or RGB as libjpeg tells them apart) with sampling factors 1 or 2, in one
// interleaved scan, with or without restart markers. Anything else (progressive, arithmetic,
// CMYK, 12-bit, several scans, a height given later by DNL) and damaged data (a bad code, a
// missing restart marker, data that ends early) is declined, for the caller's own decoder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "gfx/surface.h"

namespace vantor::pictures {

// Halving steps (1 to 3) for a width x height picture shown at shownWidth x shownHeight: the
// most whose decoded size, ceil(side / 2^steps), is not below the shown size; 0 when not one is.
int JpegReductionSteps(int width, int height, int shownWidth, int shownHeight);

// The whole picture decoded at 1/2^steps (steps 1 to 3) of each side, rounded up; nothing when
// declined.
std::optional<gfx::Surface> DecodeJpegAtReducedScale(std::span<const std::uint8_t> file, int steps);

// The picture at exactly width x height, when that is at most half its own size on both sides
// (JpegReductionSteps > 0): decoded at the reduction of JpegReductionSteps and area-averaged to
// the size. Nothing when declined or not that much smaller.
std::optional<gfx::Surface> DecodeJpegReducedTo(std::span<const std::uint8_t> file, int width, int height);

}  // namespace vantor::pictures
