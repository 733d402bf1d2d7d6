// Decoding a JPEG for a picture shown smaller than it is stored, where the system's codec cannot
// scale (and is slow at full scale). At 1/2, 1/4 or 1/8 of its size only each block's lowest
// coefficients are transformed (scaled_idct), a row of blocks at a time, and the rows go straight
// on to be reduced, so memory follows the shown size, not the file. A picture shown at more than
// half its size is decoded whole at full scale, at most four times the shown size. It takes what
// most cameras and editors write: baseline Huffman-coded frames (SOF0, SOF1) of 8-bit samples, grey
// or three components (YCbCr, or RGB as libjpeg tells them apart) with sampling factors 1 or 2, in
// one interleaved scan, with or without restart markers. Anything else (progressive, arithmetic,
// CMYK, 12-bit, several scans, a height given later by DNL) and damaged data (a bad code, a missing
// restart marker, data that ends early) is declined, for the caller's own decoder.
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

// Whether the file is a JPEG of a layout this decoder takes whose three components hold R, G and
// B as they are rather than YCbCr (libjpeg's rule: without a JFIF marker, an Adobe marker saying
// so, or else components named 'R', 'G', 'B').
bool IsStoredRgbJpeg(std::span<const std::uint8_t> file);

// The whole picture decoded at 1/2^steps (steps 0 to 3) of each side, rounded up; nothing when
// declined. At full scale (steps 0) subsampled components are upsampled as libjpeg does.
std::optional<gfx::Surface> DecodeJpegAtReducedScale(std::span<const std::uint8_t> file, int steps);

// The picture at exactly width x height, when that is smaller than its own size (on one side at
// least, on neither larger): decoded at the reduction of JpegReductionSteps, at full scale when
// that is 0, and area-averaged to the size. Written into `into` when it is of that size (the
// result then wraps its pixels). Nothing when declined or not smaller.
std::optional<gfx::Surface> DecodeJpegReducedTo(std::span<const std::uint8_t> file, int width, int height,
                                                gfx::Surface* into = nullptr);

}  // namespace vantor::pictures
