// Which vector instructions the pixel loops may use: SSE2 wherever the compiler targets it (the
// x86-64 baseline, platform/sse2.h), AVX2 only where the processor running the program has it,
// asked once. Every level gives the same bits as the plain loops; tests run each level there is.
#pragma once

#include "platform/sse2.h"

namespace vantor::platform {

enum class SimdLevel { None, Sse2, Avx2 };

// AVX2 code is compiled per function: GCC and Clang need the target named, MSVC does not.
#if defined(VANTOR_HAS_SSE2) && (defined(__GNUC__) || defined(__clang__))
#define VANTOR_HAS_AVX2_CODE 1
#define VANTOR_TARGET_AVX2 __attribute__((target("avx2")))
#elif defined(VANTOR_HAS_SSE2) && defined(_MSC_VER)
#define VANTOR_HAS_AVX2_CODE 1
#define VANTOR_TARGET_AVX2
#endif

// The best level this build and this processor support.
SimdLevel BestSimdLevel();
// `wanted`, or the best there is when that is lower.
inline SimdLevel AvailableSimdLevel(SimdLevel wanted) {
  const SimdLevel best = BestSimdLevel();
  return static_cast<int>(wanted) < static_cast<int>(best) ? wanted : best;
}

}  // namespace vantor::platform
