// Asks the processor to fetch memory that a loop will soon read or write, a cache line (64
// bytes) at a time. For rows a whole picture row apart, which its own prefetch cannot foresee;
// does nothing where the target has no SSE2.
#pragma once

#include <cstddef>

#include "platform/sse2.h"

namespace vantor::platform {

inline void PrefetchBytes(const void* start, std::size_t bytes) {
#if VANTOR_HAS_SSE2
  const char* p = static_cast<const char*>(start);
  for (std::size_t i = 0; i < bytes; i += 64) _mm_prefetch(p + i, _MM_HINT_T0);
#else
  (void)start;
  (void)bytes;
#endif
}

}  // namespace vantor::platform
