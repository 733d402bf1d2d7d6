/*
 * Pairs one local-time reading with a performance count at construction, then derives each later
 * time of day from the counts elapsed since; tick and microsecond calls go straight to the system
 * clock.
 */
#include "app/draw_clock_win32.h"

#include "platform/system_clock_win32.h"

namespace vantor::app {
namespace {

constexpr std::int64_t kDayMs = 24 * 3600 * 1000;

}  // namespace

DrawClock::DrawClock() {
  QueryPerformanceFrequency(&frequency_);
  SYSTEMTIME now;
  GetLocalTime(&now);
  QueryPerformanceCounter(&startCount_);
  startMs_ = ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * std::int64_t{1000} + now.wMilliseconds;
}

std::uint32_t DrawClock::TickCount() { return platform::SystemClock().TickCount(); }

std::int64_t DrawClock::MonotonicMicroseconds() { return platform::SystemClock().MonotonicMicroseconds(); }

double DrawClock::SecondsSinceMidnight() {
  // Starting from 0, the first call computes and sets 15, the next 15 repeat its value, and the
  // 17th computes again.
  if (callsLeft_-- > 0) return reading_;
  callsLeft_ = kCallsAReading - 1;
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  const std::int64_t elapsed = count.QuadPart - startCount_.QuadPart;
  const std::int64_t perSecond = frequency_.QuadPart;
  // Whole seconds and remainder are scaled apart to keep the products small; the modulo wraps
  // midnight, 86,399,500 + 1,000 giving 500.
  const std::int64_t ms = (startMs_ + elapsed / perSecond * 1000 + elapsed % perSecond * 1000 / perSecond) % kDayMs;
  // Summed as the system clock sums the parts of the local time, so that both give one value.
  const auto part = [ms](std::int64_t unit, std::int64_t of) { return static_cast<double>(ms / unit % of); };
  return reading_ = part(3'600'000, 24) * 3600.0 + part(60'000, 60) * 60.0 + part(1000, 60) + part(1, 1000) / 1000.0;
}

}  // namespace vantor::app
