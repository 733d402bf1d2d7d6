// Row functions with vector loops: SSE2 (eight pixels a step, unaligned) and AVX2 (sixteen) where
// the processor has it; the tail goes through the scalar form of the same operation. The copy is
// a loop of our own too: under Wine, msvcrt's memmove costs several times as much.
#include "gfx/row_ops.h"

#ifdef VANTOR_HAS_AVX2_CODE
#include <immintrin.h>
#endif

namespace vantor::gfx {
namespace {

using platform::SimdLevel;

#ifdef VANTOR_HAS_SSE2

// Each operation type pairs a scalar form with a vector form. Both must give the same bits,
// because a row's tail goes through Scalar and the result must not depend on where the tail
// begins. The types hold no data, so they also serve as tags that choose an Avx2::Apply overload.
struct Copy {
  static Pixel Scalar(Pixel s, Pixel) { return s; }
  static __m128i Sse2(__m128i s, __m128i) { return s; }
};
struct And {
  static Pixel Scalar(Pixel s, Pixel d) { return s & d; }
  static __m128i Sse2(__m128i s, __m128i d) { return _mm_and_si128(s, d); }
};
struct Or {
  static Pixel Scalar(Pixel s, Pixel d) { return s | d; }
  static __m128i Sse2(__m128i s, __m128i d) { return _mm_or_si128(s, d); }
};
struct Xor {
  static Pixel Scalar(Pixel s, Pixel d) { return s ^ d; }
  static __m128i Sse2(__m128i s, __m128i d) { return _mm_xor_si128(s, d); }
};
struct NotSrcOr {
  static Pixel Scalar(Pixel s, Pixel d) { return ~s | d; }
  // XOR with all ones stands in for NOT, which SSE2 has no instruction for.
  static __m128i Sse2(__m128i s, __m128i d) { return _mm_or_si128(_mm_xor_si128(s, _mm_set1_epi32(-1)), d); }
};
struct NotSrc {
  static Pixel Scalar(Pixel s, Pixel) { return ~s; }
  static __m128i Sse2(__m128i s, __m128i) { return _mm_xor_si128(s, _mm_set1_epi32(-1)); }
};
__m128i Load(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(Pixel* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

template <typename Op>
void Sse2Row(Pixel* d, const Pixel* s, int n) {
  int i = 0;
  // With n = 19, two steps cover pixels 0 to 15 and the scalar loop does 16 to 18; a zero or
  // negative n touches nothing.
  for (; i + 8 <= n; i += 8) {
    const __m128i s0 = Load(s + i), s1 = Load(s + i + 4), d0 = Load(d + i), d1 = Load(d + i + 4);
    Store(d + i, Op::Sse2(s0, d0));
    Store(d + i + 4, Op::Sse2(s1, d1));
  }
  for (; i < n; ++i) d[i] = Op::Scalar(s[i], d[i]);
}

// A copy whose destination starts inside its source runs backwards, as memmove does.
void CopyBackwards(Pixel* d, const Pixel* s, int n) {
  int i = n;
  // Works from the high end down, so the leftover pixels are the lowest: n = 19 copies 11 to 18,
  // then 3 to 10, then 2, 1, 0.
  for (; i >= 8; i -= 8) {
    // Both loads must come before either store. With d = s + 1, storing a overwrites s[i - 4], the
    // first pixel b reads.
    const __m128i a = Load(s + i - 8), b = Load(s + i - 4);
    Store(d + i - 8, a);
    Store(d + i - 4, b);
  }
  while (i-- > 0) d[i] = s[i];
}

void Sse2Copy(Pixel* d, const Pixel* s, int n) {
  // Only a destination above the source and inside it needs the backward loop. When d lies below
  // s, the forward loop has read each source pixel before a store reaches it.
  if (d > s && d < s + n) CopyBackwards(d, s, n);
  else Sse2Row<Copy>(d, s, n);
}

// Indexed by the value of Rop, so the entries must stay in the enum's order, here as in kAvx2 and
// the reference table.
constexpr RowOp kSse2[] = {Sse2Copy, Sse2Row<And>, Sse2Row<Or>, Sse2Row<Xor>, Sse2Row<NotSrcOr>, Sse2Row<NotSrc>};

#ifdef VANTOR_HAS_AVX2_CODE
struct Avx2 {
  VANTOR_TARGET_AVX2 static __m256i Load(const Pixel* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  VANTOR_TARGET_AVX2 static void Store(Pixel* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  VANTOR_TARGET_AVX2 static __m256i Apply(Copy, __m256i s, __m256i) { return s; }
  VANTOR_TARGET_AVX2 static __m256i Apply(And, __m256i s, __m256i d) { return _mm256_and_si256(s, d); }
  VANTOR_TARGET_AVX2 static __m256i Apply(Or, __m256i s, __m256i d) { return _mm256_or_si256(s, d); }
  VANTOR_TARGET_AVX2 static __m256i Apply(Xor, __m256i s, __m256i d) { return _mm256_xor_si256(s, d); }
  VANTOR_TARGET_AVX2 static __m256i Apply(NotSrcOr, __m256i s, __m256i d) {
    return _mm256_or_si256(_mm256_xor_si256(s, _mm256_set1_epi32(-1)), d);
  }
  VANTOR_TARGET_AVX2 static __m256i Apply(NotSrc, __m256i s, __m256i) { return _mm256_xor_si256(s, _mm256_set1_epi32(-1)); }
};

template <typename Op>
VANTOR_TARGET_AVX2 void Avx2Row(Pixel* d, const Pixel* s, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i s0 = Avx2::Load(s + i), s1 = Avx2::Load(s + i + 8);
    const __m256i d0 = Avx2::Load(d + i), d1 = Avx2::Load(d + i + 8);
    Avx2::Store(d + i, Avx2::Apply(Op{}, s0, d0));
    Avx2::Store(d + i + 8, Avx2::Apply(Op{}, s1, d1));
  }
  for (; i < n; ++i) d[i] = Op::Scalar(s[i], d[i]);
}

void Avx2Copy(Pixel* d, const Pixel* s, int n) {
  // The overlapping case uses the SSE2 loop at this level too.
  if (d > s && d < s + n) CopyBackwards(d, s, n);
  else Avx2Row<Copy>(d, s, n);
}

constexpr RowOp kAvx2[] = {Avx2Copy, Avx2Row<And>, Avx2Row<Or>, Avx2Row<Xor>, Avx2Row<NotSrcOr>, Avx2Row<NotSrc>};
#endif  // VANTOR_HAS_AVX2_CODE

#endif  // VANTOR_HAS_SSE2

}  // namespace

RowOp RowOpAt(SimdLevel level, Rop rop) {
  const int i = static_cast<int>(rop);
  // Lowers the request before a table is chosen, so that Avx2Row does not run on a processor
  // without those instructions.
  level = platform::AvailableSimdLevel(level);
#ifdef VANTOR_HAS_AVX2_CODE
  if (level == SimdLevel::Avx2) return kAvx2[i];
#endif
#ifdef VANTOR_HAS_SSE2
  // Also catches Avx2 when the build has no AVX2 table.
  if (level != SimdLevel::None) return kSse2[i];
#endif
  (void)i;
  return ReferenceRowOp(rop);
}

// Looks the level up on each call, so fetch the pointer once before a loop over rows, as
// StampDiscRuns does.
RowOp FastRowOp(Rop rop) { return RowOpAt(platform::BestSimdLevel(), rop); }

}  // namespace vantor::gfx
