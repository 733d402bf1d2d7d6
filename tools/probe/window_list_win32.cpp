// Lists top-level windows (EnumWindows) and their descendants (EnumChildWindows) as one JSON
// array. Texts of another process's controls are fetched with WM_GETTEXT under a time-out, so a
// hung program cannot hang the probe; such a text is then "".
#include "probe/window_list_win32.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/wide_text_win32.h"
#include "probe/json_text.h"

namespace vantor::probe {
namespace {

// Handles are collected first and queried afterwards, so a window may disappear before its fields
// are read; the failed calls then yield empty or zero values. TopLevelWindowsAsJson builds one
// object per window and nests the result of ChildrenAsJson in it, both drawing on CommonFields.
// The time limit holds for each message, and TextOf sends two per window.
constexpr UINT kTextTimeoutMs = 1000;

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs, &length))
    return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kTextTimeoutMs, &copied))
    return {};
  // The text can change between the two messages, and the reported length may exceed the real one,
  // so the smaller count wins. With length 5 the buffer holds 6 and copied is 5, which cuts off
  // the terminating null.
  text.resize(copied <= length ? static_cast<std::size_t>(copied) : static_cast<std::size_t>(length));
  return platform::Narrow(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int n = GetClassNameW(window, name, 256);
  return platform::Narrow(std::wstring_view(name, n > 0 ? static_cast<std::size_t>(n) : 0));
}

// Handles are written as decimal numbers; a null handle becomes 0.
std::string Handle(HWND window) {
  return std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}

// The fields that top-level windows and child controls share.
std::string CommonFields(HWND window, const std::string& text) {
  RECT r = {};
  GetWindowRect(window, &r);
  std::string out;
  out += "\"hwnd\": " + Handle(window);
  out += ", \"class\": " + JsonString(ClassOf(window));
  out += ", \"text\": " + JsonString(text);
  out += ", \"rect\": [" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "]";
  out += std::string(", \"visible\": ") + (IsWindowVisible(window) ? "true" : "false");
  // The unsigned cast keeps a style with the top bit set, such as WS_POPUP, from printing as a
  // negative number.
  out += ", \"style\": " + std::to_string(static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)));
  out += ", \"exstyle\": " + std::to_string(static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
  return out;
}

// Serves both enumerations; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// EnumChildWindows also visits nested children, so the array is flat and "parent" is what lets a
// reader rebuild the tree.
std::string ChildrenAsJson(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&children));
  std::string out = "[";
  for (std::size_t i = 0; i < children.size(); ++i) {
    const HWND child = children[i];
    if (i > 0) out += ", ";
    out += '{';
    out += CommonFields(child, TextOf(child));
    out += ", \"parent\": " + Handle(GetParent(child));
    out += ", \"id\": " + std::to_string(GetDlgCtrlID(child));
    out += "}";
  }
  return out + "]";
}

}  // namespace

std::string TopLevelWindowsAsJson() {
  std::vector<HWND> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  std::string out = "[";
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const HWND window = windows[i];
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Fetched once and used for both "text" and "caption", so the two agree and a slow window is
    // not asked twice.
    const std::string caption = TextOf(window);
    if (i > 0) out += ",";
    out += "\n {";
    out += CommonFields(window, caption);
    out += ", \"caption\": " + JsonString(caption);
    out += ", \"pid\": " + std::to_string(pid);
    // 0 for a window without an owner.
    out += ", \"owner\": " + Handle(GetWindow(window, GW_OWNER));
    out += ", \"children\": " + ChildrenAsJson(window);
    out += "}";
  }
  return out + "\n]\n";
}

}  // namespace vantor::probe
