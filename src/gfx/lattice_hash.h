// A fixed hash of an integer lattice point, the seed of the value noise in the painted artwork:
// the same picture on every run and every compiler (unsigned arithmetic wraps alike everywhere).
// Callers take as many of its 32 bits as their noise needs.
#pragma once

#include <cstdint>

namespace vantor::gfx {

inline std::uint32_t LatticeHash(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace vantor::gfx
