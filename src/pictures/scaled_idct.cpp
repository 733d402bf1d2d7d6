// The reduced inverse DCT; see scaled_idct.h. Separable, in floating point, from tables of the
// 8-point basis averaged over each output sample's share of the block (8 / n samples); a sample
// at size 8 is the plain transform. Rows of zero coefficients are passed over.
#include "pictures/scaled_idct.h"

#include <algorithm>
#include <cmath>

#include "platform/sse2.h"

namespace vantor::pictures {
namespace {

struct Bases {
  // [size index: 1, 2, 4, 8][output sample][coefficient]
  float t[4][8][8] = {};
  Bases() {
    const double pi = std::acos(-1.0);
    for (int s = 0; s < 4; ++s) {
      const int n = 1 << s, share = 8 / n;
      for (int x = 0; x < n; ++x)
        for (int u = 0; u < 8; ++u) {
          double sum = 0;
          for (int j = 0; j < share; ++j) sum += std::cos((2 * (x * share + j) + 1) * u * pi / 16);
          t[s][x][u] = static_cast<float>((u == 0 ? std::sqrt(0.5) : 1.0) / 2 * sum / share);
        }
    }
  }
};

int SizeIndex(int n) { return n >= 8 ? 3 : n >= 4 ? 2 : n >= 2 ? 1 : 0; }

#ifdef VANTOR_HAS_SSE2
// The full-size transform (a whole decode's every block) four samples at a time: the same
// products summed in the same order as the plain loops, so the same samples to the bit.
struct FullBasis {
  alignas(16) float across[8][8];  // [coefficient][output column]
  explicit FullBasis(const float (&t)[8][8]) {
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x) across[u][x] = t[x][u];
  }
};

void FullIdct(const float (&t)[8][8], const std::int32_t* f, unsigned rows, int columns, std::uint8_t* out,
              std::ptrdiff_t stride) {
  static const FullBasis basis(t);
  __m128 across[8][2];
  int used[8], count = 0;
  for (int v = 0; v < 8; ++v) {
    if (!(rows >> v & 1)) continue;
    used[count++] = v;
    __m128 lo = _mm_setzero_ps(), hi = _mm_setzero_ps();
    for (int u = 0; u < columns; ++u) {
      const __m128 c = _mm_set1_ps(static_cast<float>(f[v * 8 + u]));
      lo = _mm_add_ps(lo, _mm_mul_ps(_mm_load_ps(basis.across[u]), c));
      hi = _mm_add_ps(hi, _mm_mul_ps(_mm_load_ps(basis.across[u] + 4), c));
    }
    across[v][0] = lo;
    across[v][1] = hi;
  }
  const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
  for (int y = 0; y < 8; ++y) {
    __m128 lo = _mm_set1_ps(128.5f), hi = lo;
    for (int i = 0; i < count; ++i) {
      const __m128 c = _mm_set1_ps(t[y][used[i]]);
      lo = _mm_add_ps(lo, _mm_mul_ps(c, across[used[i]][0]));
      hi = _mm_add_ps(hi, _mm_mul_ps(c, across[used[i]][1]));
    }
    // Clamped first, the truncation is the floor.
    const __m128i a = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(lo, zero), top));
    const __m128i b = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(hi, zero), top));
    const __m128i words = _mm_packs_epi32(a, b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + y * stride), _mm_packus_epi16(words, words));
  }
}
#endif

}  // namespace

void ScaledIdct(const std::int32_t* f, unsigned rows, int columns, int ox, int oy, std::uint8_t* out,
                std::ptrdiff_t stride, platform::SimdLevel level) {
  static const Bases bases;
#ifdef VANTOR_HAS_SSE2
  if (ox == 8 && oy == 8 && level != platform::SimdLevel::None) {
    FullIdct(bases.t[3], f, rows, std::clamp(columns, 0, 8), out, stride);
    return;
  }
#endif
  const auto& tx = bases.t[SizeIndex(ox)];
  const auto& ty = bases.t[SizeIndex(oy)];
  columns = std::clamp(columns, 0, 8);
  float across[8][8];  // [coefficient row][output column]
  int used[8], count = 0;
  for (int v = 0; v < 8; ++v) {
    if (!(rows >> v & 1)) continue;
    used[count++] = v;
    for (int x = 0; x < ox; ++x) {
      float sum = 0;
      for (int u = 0; u < columns; ++u) sum += tx[x][u] * static_cast<float>(f[v * 8 + u]);
      across[v][x] = sum;
    }
  }
  for (int y = 0; y < oy; ++y) {
    std::uint8_t* row = out + y * stride;
    for (int x = 0; x < ox; ++x) {
      float sum = 128.5f;
      for (int i = 0; i < count; ++i) sum += ty[y][used[i]] * across[used[i]][x];
      row[x] = static_cast<std::uint8_t>(std::clamp(std::floor(sum), 0.0f, 255.0f));  // clamped before the cast
    }
  }
}

}  // namespace vantor::pictures
