// GetTickCount wraps after 49.7 days, as the logic expects; the time of day is local time with
// milliseconds; the monotonic clock is the performance counter.
#include "platform/system_clock_win32.h"

#include <windows.h>

namespace vantor::platform {
namespace {

class Win32Clock final : public Clock {
 public:
  std::uint32_t TickCount() override { return GetTickCount(); }
  double SecondsSinceMidnight() override {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
  }
  std::int64_t MonotonicMicroseconds() override {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the remainder apart, so that the product cannot overflow.
    const std::int64_t perSecond = frequency_.QuadPart;
    return now.QuadPart / perSecond * 1'000'000 + now.QuadPart % perSecond * 1'000'000 / perSecond;
  }

 private:
  LARGE_INTEGER frequency_ = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);  // never fails from Windows XP on
    return f;
  }();
};

}  // namespace

Clock& SystemClock() {
  static Win32Clock clock;
  return clock;
}

}  // namespace vantor::platform
