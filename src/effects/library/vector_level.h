// The vector level the library's loops run at: the best this build and processor have, unless a
// test or a benchmark holds it lower to set each form beside the plain one. Every level gives the
// same bits.
#pragma once

#include "platform/simd_level.h"

namespace vantor::gpx {

platform::SimdLevel LibraryVectorLevel();
// Runs the library at `level` or the best below it; BestSimdLevel() restores the usual.
void HoldLibraryVectorLevel(platform::SimdLevel level);

// Marks a lambda whose loops RunAtLibraryLevel compiles for each level: it must be inlined into
// each caller to take on that caller's instruction set.
#if defined(__GNUC__) || defined(__clang__)
#define VANTOR_LEVEL_BODY __attribute__((always_inline))
#else
#define VANTOR_LEVEL_BODY
#endif

#ifdef VANTOR_HAS_AVX2_CODE
template <typename Body>
VANTOR_TARGET_AVX2 void RunBodyAvx2(const Body& body) {
  body();
}
#endif

// Runs body (a VANTOR_LEVEL_BODY lambda) compiled for the library's level: the vectoriser has
// AVX2's eight 32-bit or sixteen 16-bit lanes where the processor has them. Integer loops give
// the same bits at every level.
template <typename Body>
void RunAtLibraryLevel(const Body& body) {
#ifdef VANTOR_HAS_AVX2_CODE
  if (LibraryVectorLevel() == platform::SimdLevel::Avx2) return RunBodyAvx2(body);
#endif
  body();
}

}  // namespace vantor::gpx
