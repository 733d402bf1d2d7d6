// The bilinear blend of one run of a coordinate table's row, in the vector forms the processor
// may have; remap_table.cpp picks one per call and handles the copied columns around it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/simd_level.h"

namespace vantor::gpx {

#ifdef VANTOR_HAS_AVX2_CODE
// out[i] = blend of the 2 x 2 neighbourhood at pixels + offsets[i] (right neighbour the next
// pixel, lower one stepY further) with weights[i], for i < count: four pixels a step.
void BlendRemapRunAvx2(std::uint32_t* out, const std::uint32_t* pixels, const std::int32_t* offsets,
                       const std::uint32_t* weights, int count, std::ptrdiff_t stepY);
#endif

}  // namespace vantor::gpx
