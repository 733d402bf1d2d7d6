// present_floor [options]: the least a Win32 show of three moving discs can cost: a full-screen
// window woken 60 times a second that brings three changed squares of a screen-sized DIB section
// to the screen each tick, and nothing else (the pixels are never written). The show's benchmark
// runs it beside the show and the peer, so the window system's share of the show's cost is known.
// It runs until it is ended. By default it wakes and presents the way the show does; options
// choose other ways of asking Wine for the same result, to compare them:
//   --wake timer      a window timer set each tick for the time left to the next (instead of
//                     MsgWaitForMultipleObjectsEx with that time as its time-out)
//   --flush peek      a PeekMessage after each square instead of GetAsyncKeyState (Wine flushes
//                     the window surface at both when it finds no input, so each square is sent on
//                     its own; the peek asks Wine's server each time)
//   --flush peeknoyield   the same peek with PM_NOYIELD
//   --flush tick      no flush of our own: the tick's squares go out together when the loop waits
//   --dc each         GetDC and ReleaseDC each tick instead of one DC for the whole run
//   --blit dib        SetDIBitsToDevice from the DIB's memory instead of BitBlt from its DC
//   --squares N, --size S   N squares of S pixels (3 and 170: the show's discs at 96 dpi)
//   --present none    wakes only
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kTicksPerSecond = 60;
constexpr UINT kNeverPosted = WM_APP + 3;
constexpr UINT_PTR kTickTimer = 1;

enum class Wake { Timer, Wait };
enum class Flush { Peek, PeekNoYield, Key, Tick };

struct Options {
  Wake wake = Wake::Wait;
  Flush flush = Flush::Key;
  bool setDib = false;
  bool keepDc = true;
  bool present = true;
  int squares = 3;
  int size = 170;
};

struct Square {
  int x, y, dx, dy;
};

Options g_options;
HWND g_window = nullptr;
HDC g_windowDc = nullptr;  // the window's own DC (CS_OWNDC), with --dc keep
HDC g_memory = nullptr;
void* g_bits = nullptr;
BITMAPINFO g_info{};
int g_width = 0, g_height = 0;
std::vector<Square> g_squares;
LARGE_INTEGER g_frequency, g_start;
std::int64_t g_ticksRun = 0;

std::int64_t NowUs() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (now.QuadPart - g_start.QuadPart) * 1'000'000 / g_frequency.QuadPart;
}

// Milliseconds to the next tick that is due, at least 1 (the show's pacer rounds the same way).
DWORD MillisecondsToNextTick() {
  const std::int64_t due = (g_ticksRun * 1'000'000 + kTicksPerSecond - 1) / kTicksPerSecond;
  const std::int64_t left = due - NowUs();
  return left <= 1000 ? 1 : static_cast<DWORD>((left + 999) / 1000);
}

void FlushOne() {
  switch (g_options.flush) {
    case Flush::Peek: {
      MSG none;
      PeekMessageW(&none, g_window, kNeverPosted, kNeverPosted, PM_NOREMOVE);
      break;
    }
    case Flush::PeekNoYield: {
      MSG none;
      PeekMessageW(&none, g_window, kNeverPosted, kNeverPosted, PM_NOREMOVE | PM_NOYIELD);
      break;
    }
    case Flush::Key: GetAsyncKeyState(VK_ESCAPE); break;
    case Flush::Tick: break;
  }
}

// One tick: each square moves by a few pixels, bouncing at the edges, and the area it covered
// before and after (about the size of the show's changed squares) is presented.
void Tick() {
  ++g_ticksRun;
  // Its pace, for a look with WINEDEBUG=warn+debugstr.
  if (g_ticksRun % 300 == 0) {
    char line[80];
    wsprintfA(line, "present_floor: %d ticks in %d ms\n", static_cast<int>(g_ticksRun), static_cast<int>(NowUs() / 1000));
    OutputDebugStringA(line);
  }
  if (!g_options.present) return;
  HDC dc = g_options.keepDc ? g_windowDc : GetDC(g_window);
  for (Square& s : g_squares) {
    const int oldX = s.x, oldY = s.y;
    if (s.x + s.dx < 0 || s.x + s.dx + g_options.size > g_width) s.dx = -s.dx;
    if (s.y + s.dy < 0 || s.y + s.dy + g_options.size > g_height) s.dy = -s.dy;
    s.x += s.dx;
    s.y += s.dy;
    const int left = std::min(oldX, s.x), top = std::min(oldY, s.y);
    const int width = g_options.size + std::abs(s.dx), height = g_options.size + std::abs(s.dy);
    if (g_options.setDib)
      // A top-down DIB counts its source rows from the top.
      SetDIBitsToDevice(dc, left, top, width, height, left, top, 0, g_height, g_bits, &g_info, DIB_RGB_COLORS);
    else
      BitBlt(dc, left, top, width, height, g_memory, left, top, SRCCOPY);
    FlushOne();
  }
  if (!g_options.keepDc) ReleaseDC(g_window, dc);
}

LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp != kTickTimer) return 0;
      Tick();
      SetTimer(hwnd, kTickTimer, MillisecondsToNextTick(), nullptr);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const RECT& r = ps.rcPaint;
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g_memory, r.left, r.top, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

bool ReadOptions(int argc, wchar_t** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::wstring name = argv[k];
    const std::wstring value = k + 1 < argc ? argv[k + 1] : L"";
    if (name == L"--wake" && (value == L"timer" || value == L"wait")) g_options.wake = value == L"timer" ? Wake::Timer : Wake::Wait;
    else if (name == L"--flush" && value == L"peek") g_options.flush = Flush::Peek;
    else if (name == L"--flush" && value == L"peeknoyield") g_options.flush = Flush::PeekNoYield;
    else if (name == L"--dc" && (value == L"keep" || value == L"each")) g_options.keepDc = value == L"keep";
    else if (name == L"--flush" && value == L"key") g_options.flush = Flush::Key;  // the default
    else if (name == L"--flush" && value == L"tick") g_options.flush = Flush::Tick;
    else if (name == L"--blit" && (value == L"dib" || value == L"bitblt")) g_options.setDib = value == L"dib";
    else if (name == L"--present" && value == L"none") g_options.present = false;
    else if (name == L"--squares" && _wtoi(value.c_str()) > 0) g_options.squares = _wtoi(value.c_str());
    else if (name == L"--size" && _wtoi(value.c_str()) > 0) g_options.size = _wtoi(value.c_str());
    else return false;
    ++k;
  }
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || !ReadOptions(argc, argv)) return 2;
  g_width = GetSystemMetrics(SM_CXSCREEN);
  g_height = GetSystemMetrics(SM_CYSCREEN);
  if (g_options.size * 2 > g_width || g_options.size * 2 > g_height) return 2;

  g_info.bmiHeader.biSize = sizeof g_info.bmiHeader;
  g_info.bmiHeader.biWidth = g_width;
  g_info.bmiHeader.biHeight = -g_height;
  g_info.bmiHeader.biPlanes = 1;
  g_info.bmiHeader.biBitCount = 32;
  g_info.bmiHeader.biCompression = BI_RGB;
  g_memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(g_memory, &g_info, DIB_RGB_COLORS, &g_bits, nullptr, 0);
  if (!bitmap) return 1;
  SelectObject(g_memory, bitmap);
  // A pattern, so that a screenshot shows the squares were pushed.
  auto* pixels = static_cast<std::uint32_t*>(g_bits);
  for (int y = 0; y < g_height; ++y)
    for (int x = 0; x < g_width; ++x) pixels[static_cast<std::size_t>(y) * g_width + x] = ((x ^ y) & 16) ? 0x00C08040 : 0x00204080;
  for (int k = 0; k < g_options.squares; ++k) {
    const int dx = 4 + k, dy = 6 - k;
    g_squares.push_back({(g_width - g_options.size) * (k + 1) / (g_options.squares + 1),
                         (g_height - g_options.size) * (k % 2 + 1) / 3, k % 2 ? dx : -dx, dy});
  }

  WNDCLASSW wc{};
  wc.lpfnWndProc = FloorProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"PresentFloor";
  wc.style = g_options.keepDc ? CS_OWNDC : 0;
  RegisterClassW(&wc);
  g_window = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"present_floor", WS_POPUP, 0, 0, g_width, g_height,
                             nullptr, nullptr, instance, nullptr);
  if (!g_window) return 1;
  if (g_options.keepDc) g_windowDc = GetDC(g_window);
  ShowWindow(g_window, SW_SHOWNORMAL);
  UpdateWindow(g_window);

  QueryPerformanceFrequency(&g_frequency);
  QueryPerformanceCounter(&g_start);
  MSG msg;
  if (g_options.wake == Wake::Timer) {
    SetTimer(g_window, kTickTimer, MillisecondsToNextTick(), nullptr);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return 0;
  }
  for (;;) {
    if (MsgWaitForMultipleObjectsEx(0, nullptr, MillisecondsToNextTick(), QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
        WAIT_TIMEOUT) {
      Tick();
      continue;
    }
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 0;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}
