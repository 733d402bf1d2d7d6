// The reduced inverse DCT; see scaled_idct.h. Separable, in floating point, from tables of the
// 8-point basis averaged over each output sample's share of the block (8 / n samples); a sample
// at size 8 is the plain transform. Rows of zero coefficients are passed over.
#include "pictures/scaled_idct.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void ScaledIdct(const std::int32_t* f, unsigned rows, int columns, int ox, int oy, std::uint8_t* out,
                std::ptrdiff_t stride) {
  static const Bases bases;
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
