// The full-screen show window: borderless, topmost, captioned "Vantor_Main", covering the
// primary screen from (0, 0), Display a DIB section behind it. Window messages become calls of
// SaverWindow; its requests become timers, blits and the end of the process. Every key (system
// keys too) and every mouse button end the show; mouse moves do not.
#include "saver/saver_window_win32.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/image_order.h"
#include "effects/effect_animation.h"
#include "gfx/dib_section_win32.h"
#include "music/background_music.h"
#include "music/music_win32.h"
#include "pictures/ahead_picture_source.h"
#include "pictures/child_decoder_win32.h"
#include "platform/program_random.h"
#include "platform/system_clock_win32.h"
#include "saver/prepare_picture.h"
#include "saver/saver_window.h"

namespace vantor::saver {
namespace {

constexpr wchar_t kClassName[] = L"Vantor_S";
// The paced clocks' first wake; then each wake asks for the time left to the next tick that is due.
constexpr UINT kFramePeriodMs = 16;
constexpr UINT kFirstFramePass = WM_APP + 1;

UINT_PTR TimerId(SaverTimer t) { return static_cast<UINT_PTR>(t) + 1; }
UINT TimerPeriod(SaverTimer t) {
  switch (t) {
    case SaverTimer::MusicFileClock: return music::BackgroundMusic::kMusicFileClockPeriodMs;
    case SaverTimer::CdClock: return music::BackgroundMusic::kCdClockPeriodMs;
    case SaverTimer::SlideshowClock: return 1000;
    default: return kFramePeriodMs;
  }
}

class Win32SaverHost final : public SaverHost {
 public:
  HWND hwnd = nullptr;
  HDC displayDc = nullptr;  // memory DC with Display's DIB section selected

  void SetTimerEnabled(SaverTimer t, bool on) override {
    if (on) SetTimer(hwnd, TimerId(t), TimerPeriod(t), nullptr);
    else KillTimer(hwnd, TimerId(t));
    // A change's first pass runs as soon as the messages already waiting have been handled,
    // not a whole timer period later.
    if (on && t == SaverTimer::WipeClock) PostMessageW(hwnd, kFirstFramePass, 0, 0);
  }
  void WakeAfter(SaverTimer t, std::uint32_t ms) override { SetTimer(hwnd, TimerId(t), ms, nullptr); }
  void CaptureDesktop(gfx::Surface& display) override {
    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    BitBlt(displayDc, 0, 0, display.width(), display.height(), screen, 0, 0, SRCCOPY);
    ReleaseDC(desktop, screen);
    GdiFlush();
  }
  void ShowWindow() override {
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);  // so that keys reach the show
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    UpdateWindow(hwnd);
  }
  void MakeTopmost() override {
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  void Present(const std::vector<gfx::Rect>& changed) override {
    HDC dc = GetDC(hwnd);
    for (const gfx::Rect& r : changed)
      BitBlt(dc, r.left, r.top, r.width(), r.height(), displayDc, r.left, r.top, SRCCOPY);
    ReleaseDC(hwnd, dc);
  }
  void ShowCursor() override { ::ShowCursor(TRUE); }
  // At once: no static destructors, no DLL detach notifications (Wine spends a second on those).
  void EndProcess() override { TerminateProcess(GetCurrentProcess(), 0); }
};

class EffectsOfTheShow final : public ShowAnimation {
 public:
  explicit EffectsOfTheShow(platform::Clock& clock) : animation_(platform::TheRandom(), clock) {}
  void Load(const ScreenInfo& s, const settings::Settings& settings) override {
    animation_.Load(effects::ScreenGeometry{s.widthPx, s.heightPx, 1440.0 / s.scale.dpiX, 1440.0 / s.scale.dpiY},
                    settings);
  }
  void ChooseNextEffect() override { animation_.ChooseNextEffect(); }
  void Tick(gfx::Surface& display, const gfx::Surface& picBase, std::vector<gfx::Rect>& changed) override {
    animation_.Tick(display, picBase, changed);
  }

 private:
  effects::EffectAnimation animation_;
};

class MusicOfTheShow final : public ShowMusic {
 public:
  MusicOfTheShow() : mci_(music::MakeWin32MciDevice()), player_(music::MakeWin32SoundPlayer()), music_(*mci_, *player_) {}
  void Start(const settings::Settings& s) override { music_.Start(s); }
  bool MusicFileClockEnabled() const override { return music_.MusicFileClockEnabled(); }
  bool CdClockEnabled() const override { return music_.CdClockEnabled(); }
  void OnMusicFileClock() override { music_.OnMusicFileClock(); }
  void OnCdClock() override { music_.OnCdClock(); }
  void Stop(const settings::Settings& s) override { music_.Stop(s); }

 private:
  std::unique_ptr<music::MciDevice> mci_;
  std::unique_ptr<music::SoundPlayer> player_;
  music::BackgroundMusic music_;
};

class OrderOfTheShow final : public ImageOrderBuilder {
 public:
  explicit OrderOfTheShow(platform::Clock& clock) : clock_(clock) {}
  void BuildImageOrder(std::int16_t imageOrder, std::int16_t imageCount, catalogue::ImageSequence& sequence) override {
    catalogue::BuildImageOrder(imageOrder, imageCount, sequence, platform::TheRandom(), clock_);
  }

 private:
  platform::Clock& clock_;
};

// Everything the one show window owns; lives until the process ends.
struct Show {
  Win32SaverHost host;
  platform::Clock& clock = platform::SystemClock();
  EffectsOfTheShow animation{clock};
  MusicOfTheShow music;
  OrderOfTheShow order{clock};
  std::unique_ptr<pictures::PictureDecoder> decoder = pictures::MakeChildProcessDecoder();
  std::unique_ptr<pictures::AheadPictureSource> pictures;
  gfx::DibSection displayBitmap;  // Display
  std::unique_ptr<SaverWindow> window;
};

Show* g_show = nullptr;

LRESULT CALLBACK SaverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  SaverWindow* window = g_show ? g_show->window.get() : nullptr;
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:  // Alt, F10 and Alt combinations
      if (window) window->OnKeyDown();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      if (window) window->OnDisplayClick();
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_KEYMENU || (wp & 0xFFF0) == SC_SCREENSAVE) return 0;  // no menu loop
      break;
    case kFirstFramePass:
    case WM_TIMER:
      if (!window) return 0;
      GdiFlush();  // GDI is done with the DIB before the logic writes to it
      switch (msg == kFirstFramePass ? SaverTimer::WipeClock : static_cast<SaverTimer>(wp - 1)) {
        case SaverTimer::MusicFileClock: window->OnMusicFileClock(); break;
        case SaverTimer::CdClock: window->OnCdClock(); break;
        case SaverTimer::AnimationClock: window->OnAnimationClock(); break;
        case SaverTimer::SlideshowClock: window->OnSlideshowClock(); break;
        case SaverTimer::WipeClock: window->OnWipeClock(); break;
      }
      if (const auto t = window->TakeChangeTiming()) {
        // For measurements: seen in a debugger, or under Wine with WINEDEBUG=warn+debugstr.
        char line[200];
        wsprintfA(line,
                  "vantor: first wipe frame %lu ms after the clock tick; wipe kind %d, %d frames in %lu ms; "
                  "before it animation: %lu ticks in %lu ms\n",
                  static_cast<unsigned long>(t->latencyMs), t->wipeKind, t->frames, static_cast<unsigned long>(t->wipeMs),
                  static_cast<unsigned long>(t->animationTicks), static_cast<unsigned long>(t->animationMs));
        OutputDebugStringA(line);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (g_show && g_show->host.displayDc) {
        const RECT& r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g_show->host.displayDc, r.left, r.top, SRCCOPY);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

void LoadSaverWindow(HINSTANCE instance, const ShowState& state, void (*endProgram)()) {
  static Show show;
  g_show = &show;
  WNDCLASSW wc{};
  wc.lpfnWndProc = SaverProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  // Steps 1 to 4: the primary screen's size in real pixels (the program is per-monitor DPI aware).
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  show.host.hwnd = CreateWindowExW(0, kClassName, L"Vantor_Main", WS_POPUP, 0, 0, w, h, nullptr, nullptr,
                                   instance, nullptr);
  if (!show.host.hwnd || !show.displayBitmap.Create(w, h)) return endProgram();
  show.host.displayDc = show.displayBitmap.dc();
  gfx::Surface& display = show.displayBitmap.surface();
  gfx::Fill(display, 0);  // Display's background is black
  const UINT dpi = GetDpiForWindow(show.host.hwnd);
  const ScreenInfo screen{w, h, units::TwipsScale::ForDpi(static_cast<int>(dpi), static_cast<int>(dpi))};
  pictures::PictureDecoder& decoder = *show.decoder;
  const std::int16_t imageSize = state.settings.ImageSize;
  const std::int32_t backColor = state.settings.BackColor;
  show.pictures = std::make_unique<pictures::AheadPictureSource>(
      [&decoder, screen, imageSize, backColor](const std::string& path) {
        return PreparePicture(path, decoder, screen, imageSize, backColor);
      });
  show.window = std::make_unique<SaverWindow>(
      SaverParts{show.host, show.animation, show.music, show.order, *show.pictures, show.clock,
                 platform::TheRandom()},
      state, display, screen);
  show.window->Load();
}

}  // namespace vantor::saver
