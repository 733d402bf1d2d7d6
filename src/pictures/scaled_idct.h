// The inverse DCT of a JPEG block at a reduced size: ox x oy samples (each side 1, 2, 4 or 8),
// each the mean of the full-size samples it stands for, as libjpeg's reduced transforms give
// them: decoding at 1/2 and area-averaging 2 x 2 are the same but for rounding. Samples are
// level-shifted, rounded and clamped to 0..255.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/simd_level.h"

namespace vantor::pictures {

// coefficients: the block's 64, dequantized, in natural order (8 to a row). rows: bit v set when
// row v has a coefficient that is not zero; columns: one past the last such column. The full
// size (8 x 8) has a vector form, the same to the bit; SimdLevel::None asks for the plain loops.
void ScaledIdct(const std::int32_t* coefficients, unsigned rows, int columns, int ox, int oy, std::uint8_t* out,
                std::ptrdiff_t stride, platform::SimdLevel level = platform::SimdLevel::Sse2);

}  // namespace vantor::pictures
