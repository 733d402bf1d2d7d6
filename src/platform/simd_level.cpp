// AVX2 needs the processor's flag (leaf 7) and the system's saving of the YMM registers (OSXSAVE
// and XCR0 bits 1 and 2); without either the SSE2 loops run.
#include "platform/simd_level.h"

#if defined(VANTOR_HAS_AVX2_CODE) && defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#elif defined(VANTOR_HAS_AVX2_CODE)
#include <cpuid.h>
#endif

namespace vantor::platform {
namespace {

#ifdef VANTOR_HAS_AVX2_CODE
bool ProcessorHasAvx2() {
  unsigned leaf1[4] = {}, leaf7[4] = {};  // eax, ebx, ecx, edx
  unsigned long long xcr0 = 0;
#if defined(_MSC_VER) && !defined(__clang__)
  int r[4];
  __cpuid(r, 0);
  if (r[0] < 7) return false;
  __cpuidex(r, 1, 0);
  for (int i = 0; i < 4; ++i) leaf1[i] = static_cast<unsigned>(r[i]);
  __cpuidex(r, 7, 0);
  for (int i = 0; i < 4; ++i) leaf7[i] = static_cast<unsigned>(r[i]);
  if (leaf1[2] & (1u << 27)) xcr0 = _xgetbv(0);
#else
  if (__get_cpuid_max(0, nullptr) < 7) return false;
  __cpuid_count(1, 0, leaf1[0], leaf1[1], leaf1[2], leaf1[3]);
  __cpuid_count(7, 0, leaf7[0], leaf7[1], leaf7[2], leaf7[3]);
  if (leaf1[2] & (1u << 27)) {
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    xcr0 = (static_cast<unsigned long long>(hi) << 32) | lo;
  }
#endif
  const bool systemSavesYmm = (xcr0 & 0x6) == 0x6;
  const bool avx = (leaf1[2] & (1u << 28)) != 0;
  const bool avx2 = (leaf7[1] & (1u << 5)) != 0;
  return systemSavesYmm && avx && avx2;
}
#endif

}  // namespace

SimdLevel BestSimdLevel() {
#if defined(VANTOR_HAS_AVX2_CODE)
  static const SimdLevel level = ProcessorHasAvx2() ? SimdLevel::Avx2 : SimdLevel::Sse2;
  return level;
#elif defined(VANTOR_HAS_SSE2)
  return SimdLevel::Sse2;
#else
  return SimdLevel::None;
#endif
}

}  // namespace vantor::platform
