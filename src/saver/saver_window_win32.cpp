// The full-screen show windows, one per monitor: borderless, topmost, captioned "Vantor_Main",
// each covering its monitor with Display a DIB section behind it; the primary monitor's is the
// show as it always was. Window messages become calls of each window's SaverWindow; its requests
// become timers, blits and the end of the process. Every key (system keys too) and every mouse
// button on any monitor end the show; mouse moves do not. Display changes move, resize, open and
// close the windows as the monitors went.
#include "saver/saver_window_win32.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/image_order.h"
#include "effects/effect_animation.h"
#include "gfx/dib_section_win32.h"
#include "music/background_music.h"
#include "music/music_win32.h"
#include "pictures/ahead_picture_source.h"
#include "pictures/child_decoder_win32.h"
#include "platform/message_pump_win32.h"
#include "platform/program_random.h"
#include "platform/system_clock_win32.h"
#include "saver/follower_show.h"
#include "saver/monitor_layout.h"
#include "saver/monitors_win32.h"
#include "saver/prepare_picture.h"
#include "saver/present_batch.h"
#include "saver/saver_window.h"

namespace vantor::saver {
namespace {

constexpr wchar_t kClassName[] = L"Vantor_S";
// The paced clocks' first wake; then each wake asks for the time left to the next tick that is due.
constexpr UINT kFramePeriodMs = 16;
constexpr UINT kFirstFramePass = WM_APP + 1;

UINT_PTR TimerId(SaverTimer t) { return static_cast<UINT_PTR>(t) + 1; }
bool IsPaced(SaverTimer t) { return t == SaverTimer::AnimationClock || t == SaverTimer::WipeClock; }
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
  HDC windowDc = nullptr;   // the window's own DC
  HDC displayDc = nullptr;  // memory DC with Display's DIB section selected
  POINT origin{0, 0};       // the monitor's top-left corner on the desktop
  bool activates = true;    // the primary's show takes the focus; the other monitors' do not

  // The paced clocks (animation ticks, wipe frames) wake through the message loop's own wakes,
  // which cost Wine no timer to set and fetch each time; the others are window timers.
  void SetTimerEnabled(SaverTimer t, bool on) override {
    if (IsPaced(t)) {
      if (on) platform::WakeWindowAfter(hwnd, TimerId(t), kFramePeriodMs, kFramePeriodMs);
      else platform::CancelWindowWake(hwnd, TimerId(t));
    } else if (on) {
      SetTimer(hwnd, TimerId(t), TimerPeriod(t), nullptr);
    } else {
      KillTimer(hwnd, TimerId(t));
    }
    // A change's first pass runs as soon as the messages already waiting have been handled,
    // not a whole timer period later.
    if (on && t == SaverTimer::WipeClock) PostMessageW(hwnd, kFirstFramePass, 0, 0);
  }
  void WakeAfter(SaverTimer t, std::uint32_t ms) override {
    if (IsPaced(t)) platform::WakeWindowAfter(hwnd, TimerId(t), ms, kFramePeriodMs);
    else SetTimer(hwnd, TimerId(t), ms, nullptr);
  }
  void CaptureDesktop(gfx::Surface& display) override {
    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    BitBlt(displayDc, 0, 0, display.width(), display.height(), screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(desktop, screen);
    GdiFlush();
  }
  void ShowWindow() override {
    if (!activates) {
      ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
      UpdateWindow(hwnd);
      return;
    }
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);  // so that keys reach the show
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    UpdateWindow(hwnd);
  }
  void MakeTopmost() override {
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  // Wine sends a window's drawing to the X server as one rectangle around all of it since its
  // last flush: three spread discs would push most of the screen. It flushes when the thread looks
  // for input and finds none, which GetAsyncKeyState does without a round trip to its server most
  // of the time (a message peek costs one each time), so squares that lie apart go out on their
  // own and squares that overlap or abut share one push (PresentBatch). On Windows the call only
  // reads a key's state. The window's own DC (CS_OWNDC) is kept for the window's life: getting
  // and releasing a DC each tick costs Wine about as much as the copy.
  void Present(const std::vector<gfx::Rect>& changed) override {
    PresentBatch batch;
    for (const gfx::Rect& r : changed) {
      if (!batch.Admits(r)) {
        GetAsyncKeyState(VK_SHIFT);
        batch.Clear();
      }
      BitBlt(windowDc, r.left, r.top, r.width(), r.height(), displayDc, r.left, r.top, SRCCOPY);
      batch.Add(r);
    }
    GetAsyncKeyState(VK_SHIFT);
  }
  void ShowCursor() override { ::ShowCursor(TRUE); }
  // At once: no static destructors, no DLL detach notifications (Wine spends a second on those).
  void EndProcess() override { TerminateProcess(GetCurrentProcess(), 0); }
};

class EffectsOfTheShow final : public ShowAnimation {
 public:
  explicit EffectsOfTheShow(platform::Clock& clock) : animation_(platform::TheRandom(), clock) {}
  void Load(const ScreenInfo& s, const settings::Settings& settings) override {
    animation_.Load(effects::ScreenGeometry{s.widthPx, s.heightPx, s.scale}, settings);
  }
  void ChooseNextEffect() override { animation_.ChooseNextEffect(); }
  void Tick(gfx::Surface& display, const gfx::Surface& composed, std::vector<gfx::Rect>& changed) override {
    animation_.Tick(display, composed, changed);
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
  void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount, catalogue::ImageSequence& sequence) override {
    catalogue::BuildImageOrder(imageOrder, imageCount, sequence, platform::TheRandom(), clock_);
  }

 private:
  platform::Clock& clock_;
};

// One monitor's show: what is rebuilt when its monitor's size or density changes. A follower
// (any monitor but the primary) has its own shifted order and no music of its own.
struct MonitorShowParts {
  MonitorShowParts(platform::Clock& clock, const ShowState& program, int startOffset)
      : animation(clock),
        sequence(startOffset == 0 ? catalogue::ImageSequence{}
                                  : ShiftedOrder(program.order, startOffset, program.pictures.ImageCount)),
        followerOrder(program.order, startOffset) {}
  Win32SaverHost host;
  EffectsOfTheShow animation;
  catalogue::ImageSequence sequence;  // a follower's order
  FollowerOrder followerOrder;
  SilentMusic silence;
  std::unique_ptr<ContinuingMusic> continuing;  // a rebuilt primary show's
  std::unique_ptr<pictures::AheadPictureSource> pictures;
  gfx::DibSection displayBitmap;  // Display
  std::unique_ptr<SaverWindow> window;
};

struct MonitorWindow {
  HWND hwnd = nullptr;
  HDC dc = nullptr;  // its own DC (CS_OWNDC), valid while the window lives
  MonitorShow show;
  std::unique_ptr<MonitorShowParts> parts;
};

// Everything the show owns; lives until the process ends. windows[0] is the primary monitor's
// (it carries the music and builds the orders); all share the clock, the music and one picture
// pipeline, which prepares the monitors' pictures one after another.
struct Show {
  HINSTANCE instance = nullptr;
  std::optional<ShowState> program;  // a copy: the caller's lives only for the load
  platform::Clock& clock = platform::SystemClock();
  MusicOfTheShow music;
  OrderOfTheShow order{clock};
  std::unique_ptr<pictures::PictureDecoder> decoder;
  std::mutex pipeline;
  std::vector<std::unique_ptr<MonitorWindow>> windows;
  bool followPending = false;
};

Show* g_show = nullptr;

constexpr UINT kFollowMonitors = WM_APP + 2;
// A change that the system does not announce (Wine sends no WM_DISPLAYCHANGE for one made
// outside it) is found by a look at the monitor list every few seconds, which costs next to nothing.
constexpr UINT_PTR kMonitorCheckTimer = 100;
constexpr UINT kMonitorCheckPeriodMs = 2000;

MonitorWindow* WindowOf(HWND hwnd) { return reinterpret_cast<MonitorWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

SaverWindow* PrimaryShow() {
  if (!g_show || g_show->windows.empty() || !g_show->windows[0]->parts) return nullptr;
  return g_show->windows[0]->parts->window.get();
}

// Builds and loads the show of `w` on its monitor; `musicPlaying`: a rebuilt primary show, whose
// music goes on.
void BuildShow(MonitorWindow& w, bool musicPlaying) {
  Show& show = *g_show;
  const Monitor& m = w.show.monitor;
  const int width = m.area.width(), height = m.area.height();
  auto parts = std::make_unique<MonitorShowParts>(show.clock, *show.program, w.show.startOffset);
  parts->host.hwnd = w.hwnd;
  parts->host.windowDc = w.dc;
  parts->host.origin = POINT{m.area.left, m.area.top};
  parts->host.activates = w.show.primary();
  // No memory: this monitor stays as it is.
  if (!parts->displayBitmap.Create(width, height, gfx::DibSection::Backing::Section)) return;
  parts->host.displayDc = parts->displayBitmap.dc();
  gfx::Surface& display = parts->displayBitmap.surface();
  gfx::Fill(display, 0);  // Display's background is black
  const ScreenInfo screen{width, height, units::TwipsScale::ForDpi(m.dpiX, m.dpiY)};
  pictures::PictureDecoder& decoder = *show.decoder;
  std::mutex& pipeline = show.pipeline;
  const std::int16_t imageSize = show.program->settings.ImageSize;
  const std::int32_t backColor = show.program->settings.BackColor;
  parts->pictures = std::make_unique<pictures::AheadPictureSource>(
      [&decoder, &pipeline, screen, imageSize, backColor](const std::string& path) {
        const std::lock_guard<std::mutex> one(pipeline);
        return PreparePicture(path, decoder, screen, imageSize, backColor);
      },
      [&decoder, &pipeline] {
        const std::lock_guard<std::mutex> one(pipeline);
        decoder.Rest();
      });
  ShowMusic* music = &parts->silence;
  if (w.show.primary()) {
    if (musicPlaying) parts->continuing = std::make_unique<ContinuingMusic>(show.music);
    music = musicPlaying ? static_cast<ShowMusic*>(parts->continuing.get()) : &show.music;
  }
  ImageOrderBuilder& order = w.show.primary() ? static_cast<ImageOrderBuilder&>(show.order) : parts->followerOrder;
  const ShowState state{show.program->settings, show.program->pictures,
                        w.show.primary() ? show.program->order : parts->sequence, show.program->runMode,
                        w.show.primary() ? show.program->fresh : nullptr};
  parts->window = std::make_unique<SaverWindow>(
      SaverParts{parts->host, parts->animation, *music, order, *parts->pictures, show.clock, platform::TheRandom()},
      state, display, screen);
  w.parts = std::move(parts);
  w.parts->window->Load();
}

// Ends the show of `w` (its timers and its parts), leaving the window itself.
void DropShow(MonitorWindow& w) {
  for (int t = 0; t <= static_cast<int>(SaverTimer::WipeClock); ++t) {
    KillTimer(w.hwnd, TimerId(static_cast<SaverTimer>(t)));
    platform::CancelWindowWake(w.hwnd, TimerId(static_cast<SaverTimer>(t)));
  }
  w.parts.reset();
}

std::unique_ptr<MonitorWindow> OpenWindow(const MonitorShow& show) {
  auto w = std::make_unique<MonitorWindow>();
  w->show = show;
  const gfx::Rect& a = show.monitor.area;
  // The window covers the monitor, in real pixels (the program is per-monitor DPI aware).
  w->hwnd = CreateWindowExW(0, kClassName, L"Vantor_Main", WS_POPUP, a.left, a.top, a.width(), a.height(), nullptr,
                            nullptr, g_show->instance, nullptr);
  if (!w->hwnd) return nullptr;
  w->dc = GetDC(w->hwnd);
  SetWindowLongPtrW(w->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w.get()));
  return w;
}

void CloseWindow(std::unique_ptr<MonitorWindow> w) {
  DropShow(*w);
  SetWindowLongPtrW(w->hwnd, GWLP_USERDATA, 0);
  DestroyWindow(w->hwnd);
}

// A monitor added, removed, moved or changed in size or density: the windows follow, nothing ends.
void FollowMonitors(bool onlyWhenChanged) {
  Show& show = *g_show;
  show.followPending = false;
  const std::vector<MonitorShow> next = LayOutShows(CurrentMonitors());
  if (next.empty() || show.windows.empty()) return;
  std::vector<MonitorShow> running;
  for (const auto& w : show.windows) running.push_back(w->show);
  const auto sameMonitor = [](const MonitorShow& a, const MonitorShow& b) { return a.monitor == b.monitor; };
  if (onlyWhenChanged && std::equal(running.begin(), running.end(), next.begin(), next.end(), sameMonitor)) return;
  const FollowPlan plan = PlanFollow(running, next);
  // Every window whose show has to be built afresh (a new one, or one at a new size or density)
  // is left without parts here and built at the end.
  std::vector<std::unique_ptr<MonitorWindow>> followed(next.size());
  for (std::size_t s = 0; s < next.size(); ++s) {
    if (plan.window[s] < 0) continue;
    followed[s] = std::move(show.windows[static_cast<std::size_t>(plan.window[s])]);
    MonitorWindow& w = *followed[s];
    const bool rebuild = NeedsNewSurfaces(w.show, next[s]);
    const int offset = w.show.startOffset;  // a running show keeps its place in the order
    w.show = next[s];
    if (s > 0 && offset > 0) w.show.startOffset = offset;
    if (rebuild) DropShow(w);
    const gfx::Rect& a = w.show.monitor.area;
    SetWindowPos(w.hwnd, HWND_TOPMOST, a.left, a.top, a.width(), a.height(), SWP_NOACTIVATE);
  }
  for (const int gone : plan.closed) CloseWindow(std::move(show.windows[static_cast<std::size_t>(gone)]));
  show.windows.clear();
  for (std::size_t s = 0; s < next.size(); ++s) {
    if (!followed[s]) followed[s] = OpenWindow(next[s]);
    if (followed[s]) show.windows.push_back(std::move(followed[s]));
  }
  for (std::size_t k = 0; k < show.windows.size(); ++k)
    if (!show.windows[k]->parts) BuildShow(*show.windows[k], k == 0);
}

// For measurements: seen in a debugger, or under Wine with WINEDEBUG=warn+debugstr. One line for
// each file a change passes over, with the reason, as soon as it is passed over (Wine cuts a
// debug string at about 300 characters, so each has a line of its own and names the file without
// its folder); one line for the change once it has ended, from the clock tick that started it to
// its end, where the picture's seconds start.
void ReportPassedOver(const SaverWindow::PassedOver& p) {
  const std::size_t slash = p.path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? p.path : p.path.substr(slash + 1);
  const std::string text =
      "vantor: passed over " + name.substr(0, 160) + ": picture not loaded: " + pictures::Describe(p.failure) + "\n";
  OutputDebugStringA(text.c_str());
}

void ReportChange(const SaverWindow::ChangeTiming& t) {
  char line[300];
  wsprintfA(line,
            "vantor: change from tick %lu to %lu: first wipe frame %lu ms after the clock tick; wipe kind %d, "
            "%d frames in %lu ms; before it animation: %lu ticks in %lu ms; %s, %d passed over\n",
            static_cast<unsigned long>(t.startTick), static_cast<unsigned long>(t.endTick),
            static_cast<unsigned long>(t.latencyMs), t.wipeKind, t.frames, static_cast<unsigned long>(t.wipeMs),
            static_cast<unsigned long>(t.animationTicks), static_cast<unsigned long>(t.animationMs),
            t.pictureLoaded ? "picture loaded" : "no picture loaded, the previous one again",
            static_cast<int>(t.passedOver.size()));
  OutputDebugStringA(line);
}

LRESULT CALLBACK SaverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MonitorWindow* own = WindowOf(hwnd);
  SaverWindow* window = own && own->parts ? own->parts->window.get() : nullptr;
  switch (msg) {
    // Keys and clicks on any monitor end the whole show through the primary's.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:  // Alt, F10 and Alt combinations
      if (SaverWindow* primary = PrimaryShow()) primary->OnKeyDown();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      if (SaverWindow* primary = PrimaryShow()) primary->OnDisplayClick();
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_KEYMENU || (wp & 0xFFF0) == SC_SCREENSAVE) return 0;  // no menu loop
      break;
    // Every top-level window hears of a display change: the windows follow once, after it.
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
      if (g_show && !g_show->followPending && !g_show->windows.empty()) {
        g_show->followPending = true;
        PostMessageW(g_show->windows[0]->hwnd, kFollowMonitors, 0, 0);
      }
      return 0;
    case kFollowMonitors:
      if (g_show) FollowMonitors(false);
      return 0;
    case kFirstFramePass:
    case WM_TIMER:
      if (msg == WM_TIMER && wp == kMonitorCheckTimer) {
        if (g_show) FollowMonitors(true);
        return 0;
      }
      if (!window) return 0;
      GdiFlush();  // GDI is done with the DIB before the logic writes to it
      switch (msg == kFirstFramePass ? SaverTimer::WipeClock : static_cast<SaverTimer>(wp - 1)) {
        case SaverTimer::MusicFileClock: window->OnMusicFileClock(); break;
        case SaverTimer::CdClock: window->OnCdClock(); break;
        case SaverTimer::AnimationClock: window->OnAnimationClock(); break;
        case SaverTimer::SlideshowClock: window->OnSlideshowClock(); break;
        case SaverTimer::WipeClock: window->OnWipeClock(); break;
      }
      for (const SaverWindow::PassedOver& p : window->TakePassedOver()) ReportPassedOver(p);
      if (const auto t = window->TakeChangeTiming()) ReportChange(*t);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (own && own->parts && own->parts->host.displayDc) {
        const RECT& r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, own->parts->host.displayDc, r.left, r.top,
               SRCCOPY);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      // A window closed because its monitor went was let go first: only the show's end quits.
      if (own) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

void LoadSaverWindow(HINSTANCE instance, const ShowState& state, void (*endProgram)(),
                     std::unique_ptr<pictures::PictureDecoder> decoder) {
  static Show show;
  g_show = &show;
  show.instance = instance;
  show.decoder = decoder ? std::move(decoder) : pictures::MakeChildProcessDecoder(true);
  show.program.emplace(state);
  WNDCLASSW wc{};
  wc.lpfnWndProc = SaverProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  wc.style = CS_OWNDC;  // Present draws on the window's own DC instead of a cache DC got each tick
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  std::vector<MonitorShow> layout = LayOutShows(CurrentMonitors());
  if (layout.empty()) {
    // No monitor list: the primary screen alone, as its metrics give it.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const UINT dpi = GetDpiForSystem();
    layout.push_back({Monitor{"", gfx::Rect{0, 0, w, h}, static_cast<int>(dpi), static_cast<int>(dpi), true}, 0});
  }
  for (const MonitorShow& m : layout) {
    std::unique_ptr<MonitorWindow> w = OpenWindow(m);
    if (!w && m.primary()) return endProgram();
    if (w) show.windows.push_back(std::move(w));
  }
  // The other monitors' shows load first, so that the primary's, loaded last, keeps the focus.
  for (std::size_t k = show.windows.size(); k-- > 1;) BuildShow(*show.windows[k], false);
  BuildShow(*show.windows[0], false);
  if (!show.windows[0]->parts) return endProgram();
  SetTimer(show.windows[0]->hwnd, kMonitorCheckTimer, kMonitorCheckPeriodMs, nullptr);
}

}  // namespace vantor::saver
