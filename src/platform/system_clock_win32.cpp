// GetTickCount wraps after 49.7 days, as the logic expects; the time of day is local time with milliseconds.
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
};

}  // namespace

Clock& SystemClock() {
  static Win32Clock clock;
  return clock;
}

}  // namespace vantor::platform
