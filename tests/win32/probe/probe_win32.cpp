// probe.exe - what the end-to-end tests cannot see from the X side. Output is UTF-8 written as
// raw bytes to stdout (never through the console code page), so Japanese texts survive Wine.
//   probe.exe [list]                  top-level windows with their child controls, as JSON
//   probe.exe captions                the same without children, asking no program anything
//   probe.exe hold CAPTION [SECONDS [STALL_MS]]
//                                     open a window with that caption; prints "ready HWND";
//                                     with STALL_MS it first answers no message for that long
//   probe.exe close CAPTION           post WM_CLOSE to every top-level window with that caption
//   probe.exe codepages               {"acp": N, "oemcp": N}: the code pages Wine chose
//   probe.exe play WAVFILE            plays a WAV file to its end (the sound path's self-test)
//   probe.exe monitors                the monitors Wine reports: JSON, one object each
#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "platform/wide_text_win32.h"
#include "win32/probe/hold_window_win32.h"
#include "win32/probe/window_list_win32.h"

namespace {

void WriteOut(const std::string& bytes) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (!WriteFile(out, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
        written == 0)
      return;
    done += written;
  }
  FlushFileBuffers(out);
}

int Usage() {
  WriteOut("usage: probe.exe [list] | captions | hold CAPTION [SECONDS [STALL_MS]] | close CAPTION | codepages | play WAVFILE | monitors\n");
  return 2;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  auto& text = *reinterpret_cast<std::string*>(list);
  text += std::string(text.size() > 1 ? ", " : "") + "{\"rect\": [" + std::to_string(r.left) + ", " +
          std::to_string(r.top) + ", " + std::to_string(r.right) + ", " + std::to_string(r.bottom) +
          "], \"primary\": " + ((info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false") + "}";
  return TRUE;
}

struct CloseRequest {
  std::wstring caption;
  int closed = 0;
};

BOOL CALLBACK CloseIfCaptioned(HWND window, LPARAM request) {
  auto& r = *reinterpret_cast<CloseRequest*>(request);
  wchar_t text[512] = {};
  const int n = GetWindowTextW(window, text, 512);
  if (std::wstring_view(text, n > 0 ? static_cast<std::size_t>(n) : 0) == r.caption) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    ++r.closed;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == L"list" || args[0] == L"captions") {
    WriteOut(vantor::probe::TopLevelWindowsAsJson(args.empty() || args[0] == L"list"));
    return 0;
  }
  if (args[0] == L"hold" && args.size() >= 2 && args.size() <= 4) {
    const auto number = [&](std::size_t i) {
      return args.size() > i ? static_cast<unsigned>(wcstoul(args[i].c_str(), nullptr, 10)) : 0u;
    };
    return vantor::probe::HoldWindow(args[1], number(2), number(3), WriteOut);
  }
  if (args[0] == L"close" && args.size() == 2) {
    CloseRequest request{args[1]};
    EnumWindows(CloseIfCaptioned, reinterpret_cast<LPARAM>(&request));
    WriteOut(std::to_string(request.closed) + "\n");
    return request.closed > 0 ? 0 : 1;
  }
  if (args[0] == L"codepages" && args.size() == 1) {
    WriteOut("{\"acp\": " + std::to_string(GetACP()) + ", \"oemcp\": " + std::to_string(GetOEMCP()) + "}\n");
    return 0;
  }
  if (args[0] == L"monitors" && args.size() == 1) {
    std::string list = "[";
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
    WriteOut(list + "]\n");
    return 0;
  }
  if (args[0] == L"play" && args.size() == 2) {
    return PlaySoundW(args[1].c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT) ? 0 : 1;
  }
  return Usage();
}
