// Plain row functions, one per raster operation: the definition the fast ones are checked against.
#include <cstring>

#include "gfx/row_ops.h"

namespace vantor::gfx {
namespace {

void SrcCopy(Pixel* d, const Pixel* s, int n) { std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(Pixel)); }
void SrcAnd(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] &= s[i]; }
void SrcPaint(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] |= s[i]; }
void SrcInvert(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] ^= s[i]; }
void MergePaint(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] |= ~s[i]; }
void NotSrcCopy(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] = ~s[i]; }

constexpr RowOp kReference[] = {SrcCopy, SrcAnd, SrcPaint, SrcInvert, MergePaint, NotSrcCopy};

}  // namespace

RowOp ReferenceRowOp(Rop rop) { return kReference[static_cast<int>(rop)]; }

}  // namespace vantor::gfx
