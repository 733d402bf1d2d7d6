// Whether the compiler targets SSE2, and its intrinsics when it does. Every x86-64 target has it;
// 32-bit x86 only when asked for. The row loops that have an SSE2 form test VANTOR_HAS_SSE2 and
// otherwise keep their plain form, which is the reference the SSE2 one is tested against.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VANTOR_HAS_SSE2 1
#endif
