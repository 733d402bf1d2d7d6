// The Command button's window: turns mouse, focus, keyboard, timer and size messages into calls
// of CommandButton and paints the face it asks for (portable face drawing plus GDI text). The
// release of the left button first runs the leave check, so that a quick drag-off, faster than
// the 100 ms timer, does not click either.
#include "controls/command_button_win32.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "controls/button_face.h"
#include "gfx/dib_section_win32.h"
#include "platform/wide_text_win32.h"

namespace vantor::controls {
namespace {

constexpr UINT_PTR kMouseTimer = 1;

// One per window, created at WM_NCCREATE and deleted at WM_NCDESTROY by CommandButtonProc. It is
// the view of its own CommandButton: logic calls back into it, and it turns those calls into a
// repaint, a timer or a pending click.
class ButtonWindow final : public CommandButtonView {
 public:
  explicit ButtonWindow(HWND hwnd) : hwnd_(hwnd) {}
  ~ButtonWindow() override {
    if (font_) DeleteObject(font_);
  }

  // Paints nothing itself: DrawFace reads logic.Face() when WM_PAINT comes, so several changes
  // before that cost one repaint.
  void ShowFace(const FaceRequest&) override { InvalidateRect(hwnd_, nullptr, FALSE); }
  // Only notes the click. CommandButtonProc sends it once Handle has returned, when no method of
  // logic is still running for this message.
  void RaiseClick() override { clickPending_ = true; }
  void StartMouseTimer(int ms) override { SetTimer(hwnd_, kMouseTimer, static_cast<UINT>(ms), nullptr); }

  bool TakePendingClick() {
    const bool pending = clickPending_;
    clickPending_ = false;
    return pending;
  }
  HFONT Font(HDC dc);

  // Built before hwnd_, as members follow their declaration order. This works because the
  // constructor only binds the reference; a view call from there would use an unset hwnd_.
  CommandButton logic{*this};

 private:
  HWND hwnd_;
  bool clickPending_ = false;
  HFONT font_ = nullptr;
  CaptionFont fontMadeFrom_;
};

ButtonWindow* WindowOf(HWND hwnd) { return reinterpret_cast<ButtonWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero stops the enumeration: one match is enough.
  return 0;
}

bool FaceExists(HDC dc, const std::string& face) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::wstring wide = platform::Widen(face);
  // An empty name would make the enumeration list every face and so always succeed. A name of
  // LF_FACESIZE characters or more leaves no room for the terminator in lfFaceName.
  if (wide.empty() || wide.size() >= LF_FACESIZE) return false;
  std::memcpy(lf.lfFaceName, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  bool found = false;
  EnumFontFamiliesExW(dc, &lf, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Returns a cached font, remade only when the properties differ from those it was made from. The
// window owns the handle; callers must not delete it, and must deselect it before the next call
// may replace it.
HFONT ButtonWindow::Font(HDC dc) {
  const CaptionFont& wanted = logic.Font();
  if (font_ && wanted == fontMadeFrom_) return font_;
  if (font_) DeleteObject(font_);
  LOGFONTW lf{};
  // Points to pixels, a point being 1/72 inch: 9.75 at 96 dpi gives 9.75 * 96 / 72 = 13, stored as
  // -13. The minus sign asks for character height rather than cell height.
  lf.lfHeight = -static_cast<LONG>(std::lround(wanted.Size * GetDeviceCaps(dc, LOGPIXELSY) / 72.0));
  lf.lfWeight = wanted.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = wanted.Italic;
  lf.lfUnderline = wanted.Underline;
  lf.lfStrikeOut = wanted.Strikethrough;
  lf.lfCharSet = static_cast<BYTE>(wanted.Charset);
  lf.lfQuality = DEFAULT_QUALITY;
  const std::wstring face =
      platform::Widen(ChooseCaptionFace(wanted.Name, [dc](const std::string& f) { return FaceExists(dc, f); }));
  // Cuts rather than fails on a long name: ChooseCaptionFace may hand back the requested face even
  // though FaceExists refused it for its length.
  wcsncpy_s(lf.lfFaceName, face.c_str(), _TRUNCATE);
  font_ = CreateFontIndirectW(&lf);
  fontMadeFrom_ = wanted;
  return font_;
}

// Paints face and caption into `memory`, which holds a DIB section wrapped by `pixels`.
void DrawFace(HWND hwnd, ButtonWindow& window, HDC memory, gfx::Surface& pixels) {
  const FaceRequest& face = window.logic.Face();
  if (face.opaque) {
    PaintButtonFace(pixels, SkinPicture(face.skin), face.gradientReversed,
                    gfx::PixelFromColorRef(GetSysColor(COLOR_BTNFACE)));
  } else {
    // Transparent back style: what the parent shows behind the button, then only the caption.
    HWND parent = GetParent(hwnd);
    POINT origin{0, 0};
    MapWindowPoints(hwnd, parent, &origin, 1);
    POINT old;
    // Shifts the parent's drawing so that its part under the button lands at 0,0: for a button at
    // (20, 30) in the parent the origin becomes (-20, -30).
    SetViewportOrgEx(memory, -origin.x, -origin.y, &old);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    SetViewportOrgEx(memory, old.x, old.y, nullptr);
  }
  GdiFlush();

  const std::wstring caption = platform::Widen(window.logic.Caption());
  HGDIOBJ oldFont = SelectObject(memory, window.Font(memory));
  SetBkMode(memory, TRANSPARENT);
  const UINT format = DT_CENTER | DT_WORDBREAK;
  // DT_CALCRECT draws nothing and sets bottom to the height of the caption wrapped to this width;
  // CaptionTop needs that height to place the text.
  RECT measure{0, 0, pixels.width(), 0};
  DrawTextW(memory, caption.c_str(), -1, &measure, format | DT_CALCRECT);
  // 1440 twips make an inch, so 96 dpi gives 15. The inner max prevents a division by zero, the
  // outer one a result of 0 above 1440 dpi.
  const int twipsPerPixel = std::max(1, 1440 / std::max(1, GetDeviceCaps(memory, LOGPIXELSY)));
  const int top = CaptionTop(pixels.height(), measure.bottom, twipsPerPixel);
  RECT text{0, top, pixels.width(), top + measure.bottom};
  if (face.captionEnabled) {
    SetTextColor(memory, face.captionColour);
    DrawTextW(memory, caption.c_str(), -1, &text, format);
  } else {
    // The system's greyed text: an etched highlight below right, grey text on top.
    RECT etched = text;
    OffsetRect(&etched, 1, 1);
    SetTextColor(memory, GetSysColor(COLOR_3DHILIGHT));
    DrawTextW(memory, caption.c_str(), -1, &etched, format);
    SetTextColor(memory, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(memory, caption.c_str(), -1, &text, format);
  }
  SelectObject(memory, oldFont);
  // GDI may batch its calls; the flush finishes the text before RenderCommandButton copies the
  // pixels directly.
  GdiFlush();
}

// Runs `draw(memoryDc, pixels)` on a fresh top-down 32-bit DIB section of the client size.
template <typename Draw>
void WithFaceBitmap(HWND hwnd, Draw draw) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return;
  gfx::DibSection face;
  if (!face.Create(w, h)) return;
  draw(face.dc(), face.surface());
}

void Paint(HWND hwnd, ButtonWindow& window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  WithFaceBitmap(hwnd, [&](HDC memory, gfx::Surface& pixels) {
    DrawFace(hwnd, window, memory, pixels);
    BitBlt(dc, 0, 0, pixels.width(), pixels.height(), memory, 0, 0, SRCCOPY);
  });
  EndPaint(hwnd, &ps);
}

bool CursorIsOverControl(HWND hwnd) {
  POINT p;
  if (!GetCursorPos(&p)) return false;
  // The holding window, or any other window, under the cursor means outside the control.
  return WindowFromPoint(p) == hwnd;
}

bool InsideClient(HWND hwnd, LPARAM lp) {
  RECT client;
  GetClientRect(hwnd, &client);
  // The coordinates are signed: with the mouse captured, a point 5 pixels left of the client
  // arrives as 65531 in the low word and must become -5.
  const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  return PtInRect(&client, p) != FALSE;
}

// Bit 30 of a key-down message is set when the key was already down.
bool IsRepeat(LPARAM lp) { return (lp & (1 << 30)) != 0; }

LRESULT Handle(HWND hwnd, ButtonWindow& w, UINT msg, WPARAM wp, LPARAM lp) {
  CommandButton& b = w.logic;
  switch (msg) {
    case WM_CREATE: {
      PropertyBag bag;
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
      // The caption is written even when empty, so the reader's own fallback caption never applies
      // here. The other properties are absent and take their defaults.
      bag.Write("Caption", platform::Narrow(cs->lpszName ? cs->lpszName : L""));
      b.ReadProperties(bag, DefaultCaptionFont());
      b.Initialize();
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased; the paint covers the whole client area, and erasing first
      // would flicker.
      return 1;
    case WM_PAINT:
      Paint(hwnd, w);
      return 0;
    case WM_SIZE:
      b.OnResize();
      return 0;
    case WM_ENABLE:
      b.SetEnabled(wp != 0);
      return 0;
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProcW(hwnd, msg, wp, lp);
      b.SetCaption(platform::Narrow(lp ? reinterpret_cast<const wchar_t*>(lp) : L""));
      return r;
    }
    case WM_MOUSEMOVE:
      if (InsideClient(hwnd, lp)) b.OnMouseMove();
      return 0;
    case WM_LBUTTONDOWN:
      // SetFocus sends WM_SETFOCUS straight into this procedure, so OnGotFocus has finished before
      // OnButtonDown runs.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Brings the release here even when the cursor has left the button, so the press always gets
      // its end in OnButtonUp.
      SetCapture(hwnd);
      b.OnButtonDown(MouseButton::Left);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      b.CheckMouseLeave(CursorIsOverControl(hwnd));
      b.OnButtonUp(MouseButton::Left);
      return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (InsideClient(hwnd, lp)) b.OnButtonUp(msg == WM_RBUTTONUP ? MouseButton::Right : MouseButton::Middle);
      return 0;
    case WM_TIMER:
      if (wp == kMouseTimer) b.CheckMouseLeave(CursorIsOverControl(hwnd));
      return 0;
    case WM_SETFOCUS:
      b.OnGotFocus();
      return 0;
    case WM_KILLFOCUS:
      b.OnLostFocus();
      return 0;
    case WM_GETDLGCODE: {
      const auto* m = reinterpret_cast<const MSG*>(lp);
      const bool enter = m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN;
      // Asks the dialog manager to pass Enter on as a key press; otherwise IsDialogMessage would
      // use it for the default button. The message pointer is null when the query is not about a
      // particular key.
      return DLGC_BUTTON | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
      if (!IsRepeat(lp) && wp == VK_SPACE) b.OnKeyDown(ButtonKey::Space);
      if (!IsRepeat(lp) && wp == VK_RETURN) b.OnKeyDown(ButtonKey::Enter);
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE) b.OnKeyUp(ButtonKey::Space);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK CommandButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ButtonWindow(hwnd)));
  }
  ButtonWindow* w = WindowOf(hwnd);
  // Before WM_NCCREATE and after WM_NCDESTROY there is no ButtonWindow, and the system's default
  // handling applies.
  if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    delete w;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  const LRESULT result = Handle(hwnd, *w, msg, wp, lp);
  // Click goes out last: the parent's handler may destroy this very button.
  if (w->TakePendingClick()) {
    const int id = GetDlgCtrlID(hwnd);
    // After this call neither w nor hwnd may be used. The pending flag was cleared beforehand, so
    // messages arriving during the parent's handler do not send the click again.
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
  }
  return result;
}

void RegisterButtonClass() {
  // The static initialiser runs once per process, however many buttons are created.
  static const bool registered = [] {
    WNDCLASSW wc{};
    // No CS_DBLCLKS: a quick second click is a second press and release, and a second Click.
    wc.lpfnWndProc = CommandButtonProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kCommandButtonClass;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

HWND CreateCommandButton(HWND parent, int id, int x, int y, int width, int height, const std::string& caption) {
  RegisterButtonClass();
  // For a child window the menu argument carries the control id, which WM_COMMAND later reports.
  // WM_CREATE is handled inside this call, so the logic is ready on return.
  return CreateWindowExW(0, kCommandButtonClass, platform::Widen(caption).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                         x, y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

// Goes through the window rather than the logic: a change makes Windows send WM_ENABLE, which
// calls SetEnabled, so input and look switch together.
void SetCommandButtonEnabled(HWND button, bool enabled) { EnableWindow(button, enabled ? TRUE : FALSE); }

CommandButton* CommandButtonOf(HWND button) {
  wchar_t name[64] = {};
  // The class must be checked first, because another window's user data may hold anything and must
  // not be cast to a ButtonWindow.
  if (!GetClassNameW(button, name, 64) || std::wcscmp(name, kCommandButtonClass) != 0) return nullptr;
  ButtonWindow* w = WindowOf(button);
  return w ? &w->logic : nullptr;
}

CaptionFont DefaultCaptionFont() { return CaptionFont{}; }

// Draws directly, without waiting for WM_PAINT. `out` stays unchanged when the window is not a
// Command button, has no client area or gets no bitmap.
void RenderCommandButton(HWND button, gfx::Surface& out) {
  ButtonWindow* w = CommandButtonOf(button) ? WindowOf(button) : nullptr;
  if (!w) return;
  WithFaceBitmap(button, [&](HDC memory, gfx::Surface& pixels) {
    DrawFace(button, *w, memory, pixels);
    out = pixels;  // copies: the DIB section goes away
  });
}

}  // namespace vantor::controls
