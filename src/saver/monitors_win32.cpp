// EnumDisplayMonitors with each monitor's device name, area and effective density.
#include "saver/monitors_win32.h"

#include <windows.h>
#include <shellscalingapi.h>

#include "platform/wide_text_win32.h"

namespace vantor::saver {
namespace {

// Gathers the desktop's monitors through a callback that receives the result vector's address in
// its LPARAM. The enumeration finishes before its call returns, so a local vector is enough. A
// monitor that cannot be queried is skipped with TRUE, since FALSE would end the enumeration.
BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
  MONITORINFOEXW info{};
  // The API reads this size to tell the extended structure, which has room for the device name,
  // from the plain one.
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(handle, &info)) return TRUE;
  UINT dpiX = 96, dpiY = 96;
  if (FAILED(GetDpiForMonitor(handle, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) dpiX = dpiY = 96;
  const RECT& r = info.rcMonitor;
  reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
      Monitor{platform::Narrow(info.szDevice), gfx::Rect{r.left, r.top, r.right, r.bottom}, static_cast<int>(dpiX),
              static_cast<int>(dpiY), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

}  // namespace

std::vector<Monitor> CurrentMonitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace vantor::saver
