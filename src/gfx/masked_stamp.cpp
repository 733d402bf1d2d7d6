// One pass per row over the sprite: the columns that land on the display get the whole formula,
// the others (clipped away) only the sprite's update, which later stamps still read.
#include "gfx/masked_stamp.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "gfx/raster_ops.h"

#ifdef VANTOR_HAS_AVX2_CODE
#include <immintrin.h>
#endif

namespace vantor::gfx {
namespace {

using platform::SimdLevel;

struct Rows {
  Pixel* sprite;
  const Pixel* mask;
  const Pixel* filtered;
};

Pixel SpritePixel(Pixel s, Pixel f, Pixel m) { return f & (~m | s); }

void SpriteOnlyPlain(const Rows& r, int from, int to) {
  for (int i = from; i < to; ++i) r.sprite[i] = SpritePixel(r.sprite[i], r.filtered[i], r.mask[i]);
}
// d is the display pixel under square column `from`.
void StampPlain(const Rows& r, Pixel* d, int from, int to) {
  for (int i = from; i < to; ++i, ++d) {
    const Pixel s = SpritePixel(r.sprite[i], r.filtered[i], r.mask[i]);
    r.sprite[i] = s;
    *d = (r.mask[i] & *d) ^ s;
  }
}

#ifdef VANTOR_HAS_SSE2
__m128i Load(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(Pixel* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
__m128i SpriteVec(__m128i s, __m128i f, __m128i m) {
  return _mm_and_si128(f, _mm_or_si128(_mm_xor_si128(m, _mm_set1_epi32(-1)), s));
}
void SpriteOnlySse2(const Rows& r, int from, int to) {
  int i = from;
  for (; i + 4 <= to; i += 4) Store(r.sprite + i, SpriteVec(Load(r.sprite + i), Load(r.filtered + i), Load(r.mask + i)));
  SpriteOnlyPlain(r, i, to);
}
void StampSse2(const Rows& r, Pixel* d, int from, int to) {
  int i = from;
  for (; i + 4 <= to; i += 4, d += 4) {
    const __m128i m = Load(r.mask + i);
    const __m128i s = SpriteVec(Load(r.sprite + i), Load(r.filtered + i), m);
    Store(r.sprite + i, s);
    Store(d, _mm_xor_si128(_mm_and_si128(m, Load(d)), s));
  }
  StampPlain(r, d, i, to);
}
#endif

#ifdef VANTOR_HAS_AVX2_CODE
VANTOR_TARGET_AVX2 __m256i Load8(const Pixel* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
VANTOR_TARGET_AVX2 void Store8(Pixel* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
VANTOR_TARGET_AVX2 __m256i SpriteVec8(__m256i s, __m256i f, __m256i m) {
  return _mm256_and_si256(f, _mm256_or_si256(_mm256_xor_si256(m, _mm256_set1_epi32(-1)), s));
}
VANTOR_TARGET_AVX2 void SpriteOnlyAvx2(const Rows& r, int from, int to) {
  int i = from;
  for (; i + 8 <= to; i += 8)
    Store8(r.sprite + i, SpriteVec8(Load8(r.sprite + i), Load8(r.filtered + i), Load8(r.mask + i)));
  SpriteOnlyPlain(r, i, to);
}
VANTOR_TARGET_AVX2 void StampAvx2(const Rows& r, Pixel* d, int from, int to) {
  int i = from;
  for (; i + 8 <= to; i += 8, d += 8) {
    const __m256i m = Load8(r.mask + i);
    const __m256i s = SpriteVec8(Load8(r.sprite + i), Load8(r.filtered + i), m);
    Store8(r.sprite + i, s);
    Store8(d, _mm256_xor_si256(_mm256_and_si256(m, Load8(d)), s));
  }
  StampPlain(r, d, i, to);
}
#endif

struct Kernels {
  void (*spriteOnly)(const Rows&, int, int);
  void (*stamp)(const Rows&, Pixel*, int, int);
};

Kernels KernelsAt(SimdLevel level) {
  level = platform::AvailableSimdLevel(level);
#ifdef VANTOR_HAS_AVX2_CODE
  if (level == SimdLevel::Avx2) return {SpriteOnlyAvx2, StampAvx2};
#endif
#ifdef VANTOR_HAS_SSE2
  if (level != SimdLevel::None) return {SpriteOnlySse2, StampSse2};
#endif
  return {SpriteOnlyPlain, StampPlain};
}

bool SharesMemory(const Surface& a, const Surface& b) {
  if (a.empty() || b.empty()) return false;
  const Pixel* aEnd = a.row(a.height() - 1) + a.width();
  const Pixel* bEnd = b.row(b.height() - 1) + b.width();
  return std::less<const Pixel*>()(a.row(0), bEnd) && std::less<const Pixel*>()(b.row(0), aEnd);
}

bool IsSize(const Surface& s, int w, int h) { return s.width() == w && s.height() == h; }

}  // namespace

void StampThroughMaskReference(Surface& display, int x, int y, int w, int h, Surface& sprite, const Surface& mask,
                               const Surface& filtered) {
  BitBlt(sprite, 0, 0, w, h, mask, 0, 0, Rop::MergePaint);
  BitBlt(sprite, 0, 0, w, h, filtered, 0, 0, Rop::SrcAnd);
  BitBlt(display, x, y, w, h, mask, 0, 0, Rop::SrcAnd);
  BitBlt(display, x, y, w, h, sprite, 0, 0, Rop::SrcInvert);
}

void StampThroughMaskAt(SimdLevel level, Surface& display, int x, int y, int w, int h, Surface& sprite,
                        const Surface& mask, const Surface& filtered) {
  if (w <= 0 || h <= 0 || !IsSize(sprite, w, h) || !IsSize(mask, w, h) || !IsSize(filtered, w, h) ||
      SharesMemory(sprite, display) || SharesMemory(sprite, mask) || SharesMemory(sprite, filtered) ||
      SharesMemory(display, mask) || SharesMemory(display, filtered)) {
    StampThroughMaskReference(display, x, y, w, h, sprite, mask, filtered);
    return;
  }
  const Kernels k = KernelsAt(level);
  // The square's columns and rows that land on the display, in 64 bits (x + w may overflow int).
  const auto visible = [](int origin, int size, int limit, int& from, int& to) {
    const std::int64_t a = std::max<std::int64_t>(origin, 0), b = std::min<std::int64_t>(std::int64_t{origin} + size, limit);
    from = a < b ? static_cast<int>(a - origin) : 0;
    to = a < b ? static_cast<int>(b - origin) : 0;
  };
  int c0, c1, r0, r1;
  visible(x, w, display.width(), c0, c1);
  visible(y, h, display.height(), r0, r1);
  for (int r = 0; r < h; ++r) {
    const Rows rows{sprite.row(r), mask.row(r), filtered.row(r)};
    if (r < r0 || r >= r1 || c0 == c1) {
      k.spriteOnly(rows, 0, w);
      continue;
    }
    k.spriteOnly(rows, 0, c0);
    k.stamp(rows, display.row(y + r) + (x + c0), c0, c1);
    k.spriteOnly(rows, c1, w);
  }
}

void StampThroughMask(Surface& display, int x, int y, int w, int h, Surface& sprite, const Surface& mask,
                      const Surface& filtered) {
  StampThroughMaskAt(platform::BestSimdLevel(), display, x, y, w, h, sprite, mask, filtered);
}

}  // namespace vantor::gfx
