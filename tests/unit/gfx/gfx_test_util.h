// Small helpers for the gfx tests: pictures written as text rows, and a fixed-seed random fill.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gfx/surface.h"

namespace vantor::gfx::testing {

// One character per pixel: '.' black, '#' white, 'o' red (a pen), others must be in `extra`.
inline std::vector<std::string> AsText(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string row;
    for (int x = 0; x < s.width(); ++x) {
      const Pixel p = s.at(x, y);
      row += p == 0 ? '.' : p == 0xFFFFFF ? '#' : p == 0xFF0000 ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

class TestRandom {  // SplitMix64, so that every run sees the same input
 public:
  explicit TestRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }
  Pixel Colour() { return static_cast<Pixel>(Next()) & 0x00FFFFFFu; }

 private:
  std::uint64_t state_;
};

inline void FillRandom(Surface& s, TestRandom& random) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.at(x, y) = static_cast<Pixel>(random.Next());
}

// A surface whose pixel (x, y) holds y * 1000 + x + 1, so a copied pixel says where it came from.
inline Surface Numbered(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.at(x, y) = static_cast<Pixel>(y * 1000 + x + 1);
  return s;
}

inline std::vector<Pixel> Row(const Surface& s, int y) { return {s.row(y), s.row(y) + s.width()}; }

}  // namespace vantor::gfx::testing
