// Bringing a subsampled JPEG component back to full scale as libjpeg does unless told not to
// ("fancy" upsampling): every output sample weighs its nearest input sample 3 to 1 against the
// next nearest, across and down (9:3:3:1 when subsampled both ways), with the picture's edges
// repeated and libjpeg's own rounding. Matching it keeps a full decode of ours within a level or
// two of the system codec's.
#pragma once

#include <cstdint>

namespace vantor::pictures {

// One output row of a component subsampled 2:1 across and/or down. nearest: the input row the
// output row lies in; other: the next nearest input row when subsampled down (the row above for
// an output row in the upper half of its input row, the row below for the lower half; nearest
// itself at the picture's top and bottom), else ignored. width: the input row's samples, at
// least 3; out receives 2 * width samples when subsampled across, else width.
void UpsampleRow(const std::uint8_t* nearest, const std::uint8_t* other, bool across, bool down, bool lowerHalf,
                 int width, std::uint8_t* out);

}  // namespace vantor::pictures
