// The row functions behind BitBlt: one per raster operation, `d[i] = op(s[i], d[i])` for i < n.
// The reference set is the plain definition; the fast set must give the same bits for any input.
#pragma once

#include "gfx/raster_ops.h"
#include "platform/simd_level.h"

namespace vantor::gfx {

using RowOp = void (*)(Pixel* d, const Pixel* s, int n);

// d and s must not overlap (except SrcCopy, which copies as memmove does).
RowOp ReferenceRowOp(Rop rop);
RowOp FastRowOp(Rop rop);  // the best level this processor has
RowOp RowOpAt(platform::SimdLevel level, Rop rop);  // a level the build or the processor lacks gives a lower one

}  // namespace vantor::gfx
