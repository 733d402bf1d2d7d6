// Compares two images of the same size for the line and ellipse checks: identical, or every
// pixel that differs has, within one pixel (the 3x3 block around it), a pixel of the other image's
// colour at that spot in the other image — so an edge may sit one pixel off, nothing more.
#pragma once

#include <cstdint>

#include "gfx/surface.h"

namespace vantor::gdi_compare {

enum class Match { Identical, WithinOnePixel, Different };

struct MatchResult {
  Match match = Match::Identical;
  std::int64_t differing = 0;  // pixels that differ at all
  int firstBadX = -1, firstBadY = -1;  // the first pixel beyond the tolerance
};

inline bool HasNear(const gfx::Surface& image, int x, int y, gfx::Pixel colour) {
  for (int ny = y - 1; ny <= y + 1; ++ny)
    for (int nx = x - 1; nx <= x + 1; ++nx)
      if (image.Contains(nx, ny) && image.at(nx, ny) == colour) return true;
  return false;
}

inline MatchResult CompareNear(const gfx::Surface& expected, const gfx::Surface& actual) {
  MatchResult result;
  if (expected.width() != actual.width() || expected.height() != actual.height()) {
    result.match = Match::Different;
    return result;
  }
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const gfx::Pixel e = expected.at(x, y), a = actual.at(x, y);
      if (e == a) continue;
      ++result.differing;
      if (result.match == Match::Identical) result.match = Match::WithinOnePixel;
      if (result.match == Match::Different) continue;
      if (!HasNear(actual, x, y, e) || !HasNear(expected, x, y, a)) {
        result.match = Match::Different;
        result.firstBadX = x;
        result.firstBadY = y;
      }
    }
  return result;
}

}  // namespace vantor::gdi_compare
