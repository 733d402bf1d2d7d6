// Lists top-level windows (EnumWindows) and their descendants (EnumChildWindows) as one JSON
// array. Texts come from WM_GETTEXT (what an edit box really holds) under a short time-out; a
// thread that misses it once is busy, and its windows' texts come from the caption that Wine
// keeps for every window, which needs no answer from that thread - so a busy or hung program
// slows a listing by one time-out at most, never by one per control. Without children, the
// listing asks no program at all.
#include "win32/probe/window_list_win32.h"

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "platform/wide_text_win32.h"
#include "win32/probe/json_text.h"

namespace vantor::probe {
namespace {

constexpr UINT kTextTimeoutMs = 500;
constexpr std::size_t kStoredTextLimit = 4096;

class WindowTexts {
 public:
  // askWindows false: stored captions only, so no program is asked anything.
  explicit WindowTexts(bool askWindows) : askWindows_(askWindows) {}

  std::string Of(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (askWindows_ && busyThreads_.count(thread) == 0) {
      std::wstring text;
      if (Ask(window, text)) return platform::Narrow(text);
      busyThreads_.insert(thread);
    }
    return Stored(window);
  }

 private:
  static bool Ask(HWND window, std::wstring& text) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs, &length))
      return false;
    text.assign(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kTextTimeoutMs, &copied))
      return false;
    text.resize(copied <= length ? static_cast<std::size_t>(copied) : static_cast<std::size_t>(length));
    return true;
  }

  // For another process's window GetWindowTextW reads the stored caption without a message
  // (GetWindowTextLengthW would send one, hence the fixed buffer).
  static std::string Stored(HWND window) {
    std::wstring text(kStoredTextLimit, L'\0');
    const int n = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return platform::Narrow(text);
  }

  bool askWindows_;
  std::set<DWORD> busyThreads_;
};

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int n = GetClassNameW(window, name, 256);
  return platform::Narrow(std::wstring_view(name, n > 0 ? static_cast<std::size_t>(n) : 0));
}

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
  out += ", \"style\": " + std::to_string(static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)));
  out += ", \"exstyle\": " + std::to_string(static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
  return out;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::string ChildrenAsJson(HWND window, WindowTexts& texts) {
  std::vector<HWND> children;
  EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&children));
  std::string out = "[";
  for (std::size_t i = 0; i < children.size(); ++i) {
    const HWND child = children[i];
    if (i > 0) out += ", ";
    out += '{';
    out += CommonFields(child, texts.Of(child));
    out += ", \"parent\": " + Handle(GetParent(child));
    out += ", \"id\": " + std::to_string(GetDlgCtrlID(child));
    out += "}";
  }
  return out + "]";
}

}  // namespace

std::string TopLevelWindowsAsJson(bool withChildren) {
  std::vector<HWND> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  WindowTexts texts(withChildren);
  std::string out = "[";
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const HWND window = windows[i];
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const std::string caption = texts.Of(window);
    if (i > 0) out += ",";
    out += "\n {";
    out += CommonFields(window, caption);
    out += ", \"caption\": " + JsonString(caption);
    out += ", \"pid\": " + std::to_string(pid);
    out += ", \"owner\": " + Handle(GetWindow(window, GW_OWNER));
    out += ", \"children\": " + (withChildren ? ChildrenAsJson(window, texts) : std::string("[]"));
    out += "}";
  }
  return out + "\n]\n";
}

}  // namespace vantor::probe
