// Row functions using SSE2 where the compiler targets x86-64 (always present there), four pixels per
// step with unaligned loads; elsewhere they fall back to the reference set.
#include <cstring>

#include "gfx/row_ops.h"
#include "platform/sse2.h"

namespace vantor::gfx {

#ifdef VANTOR_HAS_SSE2
namespace {

// Combine(s, d) on four pixels at a time, the tail through the scalar form of the same operation.
template <typename Vector, typename Scalar>
void ApplyRow(Pixel* d, const Pixel* s, int n, Vector vec, Scalar scalar) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
    const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), vec(s0, d0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), vec(s1, d1));
  }
  for (; i < n; ++i) d[i] = scalar(s[i], d[i]);
}

void SrcCopy(Pixel* d, const Pixel* s, int n) { std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(Pixel)); }
void SrcAnd(Pixel* d, const Pixel* s, int n) {
  ApplyRow(d, s, n, [](__m128i a, __m128i b) { return _mm_and_si128(a, b); }, [](Pixel a, Pixel b) { return a & b; });
}
void SrcPaint(Pixel* d, const Pixel* s, int n) {
  ApplyRow(d, s, n, [](__m128i a, __m128i b) { return _mm_or_si128(a, b); }, [](Pixel a, Pixel b) { return a | b; });
}
void SrcInvert(Pixel* d, const Pixel* s, int n) {
  ApplyRow(d, s, n, [](__m128i a, __m128i b) { return _mm_xor_si128(a, b); }, [](Pixel a, Pixel b) { return a ^ b; });
}
void MergePaint(Pixel* d, const Pixel* s, int n) {
  ApplyRow(
      d, s, n, [](__m128i a, __m128i b) { return _mm_or_si128(_mm_xor_si128(a, _mm_set1_epi32(-1)), b); },
      [](Pixel a, Pixel b) { return ~a | b; });
}
void NotSrcCopy(Pixel* d, const Pixel* s, int n) {
  ApplyRow(
      d, s, n, [](__m128i a, __m128i) { return _mm_xor_si128(a, _mm_set1_epi32(-1)); },
      [](Pixel a, Pixel) { return ~a; });
}

constexpr RowOp kFast[] = {SrcCopy, SrcAnd, SrcPaint, SrcInvert, MergePaint, NotSrcCopy};

}  // namespace

RowOp FastRowOp(Rop rop) { return kFast[static_cast<int>(rop)]; }
#else
RowOp FastRowOp(Rop rop) { return ReferenceRowOp(rop); }
#endif

}  // namespace vantor::gfx
