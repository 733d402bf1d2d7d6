// preview_host.exe: plays the display settings' part for the end-to-end tests. It shows a visible
// top-level window holding a preview pane of a given size, starts `vantor.scr /p <pane>` as the
// system does, reports on stdout what happened (one line per fact), and after a while destroys
// the pane (or closes the preview window) and reports how long the program took to end.
//
//   preview_host --scr PATH [--size WxH] [--args TEXT] [--report FILE]
//                [--destroy-after MS | --close-after MS] [--destroy-on FILE]
//   preview_host --dump-picture FILE.png      (the preview picture, drawn by this build's code)
//
// --args replaces what follows the program path (default "/p <pane>"); "{pane}" in it is
// replaced by the pane's handle. --report also writes the lines into FILE; --destroy-on destroys
// the pane as soon as FILE exists (or after --destroy-after, whichever comes first).
// Lines: "pane HANDLE LEFT TOP WIDTH HEIGHT", "started PID",
// "preview-window HANDLE WIDTH HEIGHT" or "no-preview-window", "pane-destroyed" or
// "preview-closed", then "ended CODE MS" (MS since the destroy or close) or "still-running";
// "ended-before-destroy CODE" when the program did not wait for the pane to go.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "png/png_file.h"
#include "platform/wide_text_win32.h"
#include "resources/preview_picture.h"

namespace {

constexpr int kMargin = 16;             // the host window's border around the pane
constexpr DWORD kWindowWaitMs = 10000;  // for the preview window to appear
constexpr DWORD kEndWaitMs = 10000;     // for the program to end once the pane has gone

std::wstring g_reportFile, g_destroyOnFile;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
  if (g_reportFile.empty()) return;
  if (FILE* f = _wfopen(g_reportFile.c_str(), L"ab")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

bool DestroyRequested() {
  return !g_destroyOnFile.empty() && GetFileAttributesW(g_destroyOnFile.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs the message loop for `ms` milliseconds, or until `process` (if given) has ended, or (with
// `watchRequest`) the destroy request file appears. True when the process ended.
bool PumpFor(DWORD ms, HANDLE process = nullptr, bool watchRequest = false) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (watchRequest && DestroyRequested()) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    const DWORD handles = process ? 1 : 0;
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(end - now, watchRequest ? 20 : end - now));
    const DWORD r = MsgWaitForMultipleObjects(handles, &process, FALSE, wait, QS_ALLINPUT);
    if (process && r == WAIT_OBJECT_0) return true;
  }
}

HWND MakeWindow(const wchar_t* className, COLORREF colour, DWORD style, HWND parent, int x, int y, int w, int h) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(colour);
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, className, style, x, y, w, h, parent, nullptr, wc.hInstance, nullptr);
}

std::wstring Replace(std::wstring text, const std::wstring& what, const std::wstring& with) {
  for (std::size_t pos = text.find(what); pos != std::wstring::npos; pos = text.find(what, pos + with.size()))
    text.replace(pos, what.size(), with);
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring scr, args = L"/p {pane}";
  int width = 152, height = 112;
  bool closeInstead = false, afterGiven = false;
  DWORD after = 3000;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    const bool more = i + 1 < argc;
    if (a == L"--dump-picture" && more) {
      return vantor::tools::WritePng(vantor::platform::Narrow(argv[i + 1]), vantor::resources::PreviewPicture()) ? 0 : 1;
    } else if (a == L"--scr" && more) {
      scr = argv[++i];
    } else if (a == L"--size" && more && swscanf(argv[++i], L"%dx%d", &width, &height) == 2) {
    } else if (a == L"--args" && more) {
      args = argv[++i];
    } else if (a == L"--report" && more) {
      g_reportFile = argv[++i];
    } else if (a == L"--destroy-on" && more) {
      g_destroyOnFile = argv[++i];
    } else if ((a == L"--destroy-after" || a == L"--close-after") && more) {
      closeInstead = a == L"--close-after";
      after = static_cast<DWORD>(_wtoi(argv[++i]));
      afterGiven = true;
    } else {
      Say("usage: preview_host --scr PATH [--size WxH] [--args TEXT] [--report FILE] [--destroy-after MS |"
          " --close-after MS] [--destroy-on FILE] | --dump-picture FILE");
      return 2;
    }
  }
  if (scr.empty() || width < 0 || height < 0) return 2;
  if (!g_destroyOnFile.empty() && !afterGiven) after = 120000;  // a request file is the signal then

  HWND top = MakeWindow(L"VantorPreviewHost", RGB(128, 128, 128), WS_POPUP | WS_VISIBLE, nullptr, 0, 0,
                        width + 2 * kMargin, height + 2 * kMargin);
  // The pane's own colour shows wherever the preview window does not cover it.
  HWND pane = MakeWindow(L"VantorPreviewPane", RGB(0, 96, 96), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, top,
                         kMargin, kMargin, width, height);
  if (!top || !pane) return 2;
  PumpFor(200);
  POINT origin{0, 0};
  ClientToScreen(pane, &origin);
  const auto paneNumber = static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(pane));
  Say("pane " + std::to_string(paneNumber) + " " + std::to_string(origin.x) + " " + std::to_string(origin.y) +
      " " + std::to_string(width) + " " + std::to_string(height));

  std::wstring commandLine = L"\"" + scr + L"\" " + Replace(args, L"{pane}", std::to_wstring(paneNumber));
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(scr.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    Say("cannot-start " + std::to_string(GetLastError()));
    return 2;
  }
  CloseHandle(pi.hThread);
  Say("started " + std::to_string(pi.dwProcessId));

  HWND preview = nullptr;
  const ULONGLONG deadline = GetTickCount64() + kWindowWaitMs;
  while (!preview && GetTickCount64() < deadline) {
    if (PumpFor(50, pi.hProcess)) break;
    preview = GetWindow(pane, GW_CHILD);
  }
  if (preview) {
    RECT r{};
    GetWindowRect(preview, &r);
    wchar_t className[64] = {};
    GetClassNameW(preview, className, 64);
    Say("preview-window " + std::to_string(reinterpret_cast<UINT_PTR>(preview)) + " " +
        std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) + " " +
        vantor::platform::Narrow(className));
  } else {
    Say("no-preview-window");
  }

  auto exitCode = [&pi] {
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return std::to_string(code);
  };
  if (PumpFor(after, pi.hProcess, true) || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
    Say("ended-before-destroy " + exitCode());
  } else {
    const bool close = closeInstead && preview;
    if (close) PostMessageW(preview, WM_CLOSE, 0, 0);
    else DestroyWindow(pane);
    const ULONGLONG gone = GetTickCount64();
    Say(close ? "preview-closed" : "pane-destroyed");
    if (PumpFor(kEndWaitMs, pi.hProcess)) {
      Say("ended " + exitCode() + " " + std::to_string(GetTickCount64() - gone));
    } else {
      Say("still-running");
      TerminateProcess(pi.hProcess, 1);
    }
  }
  CloseHandle(pi.hProcess);
  DestroyWindow(top);
  return 0;
}
