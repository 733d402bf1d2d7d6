// The settings window "○　ヴァントール　○" (class Vantor_P): renders SettingsWindowModel - the
// textured panels, heading plates, marks and labels are painted into one back buffer over a
// background made once - and forwards presses to it. The list, track box, interval bar and the
// Command buttons are child windows. The window is modal to start-up: closing it ends the process.
#include <windows.h>
#include <objbase.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_ui/settings_window_win32.h"

#include "config_ui/resources/hand_cursor_win32.h"
#include "config_ui/resources/settings_art.h"
#include "config_ui/settings_layout.h"
#include "config_ui/settings_services_win32.h"
#include "config_ui/settings_window_model.h"
#include "controls/command_button_win32.h"
#include "gfx/dib_section_win32.h"
#include "home_page_address.h"
#include "platform/message_pump_win32.h"
#include "platform/system_clock_win32.h"
#include "platform/wide_text_win32.h"
#include "settings/program_settings_win32.h"
#include "startup/startup.h"
#include "ui_drawing/frame_edge.h"
#include "ui_drawing/window_drawing_win32.h"

namespace vantor::config_ui {
namespace {

constexpr wchar_t kClassName[] = L"Vantor_P";
// Kept clear of the small standard ids: Esc arrives from IsDialogMessageW as IDCANCEL, which is 2,
// while the values here run from 101 to kIdCancel at 109. OnCommand can therefore switch on both
// in one place.
enum ControlId { kIdFolder = 101, kIdClear, kIdColor, kIdMusicFile, kIdList, kIdInterval, kIdTrack, kIdOk, kIdCancel };

// The child belongs to the module its parent was created with.
HWND CreateChild(HWND parent, const wchar_t* cls, DWORD style, DWORD exStyle, const gfx::Rect& r, int id) {
  return CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width(), r.height(),
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

// The caption of a kind that this computer cannot read: grey, as a disabled control's text.
const COLORREF kGreyedText = RGB(128, 128, 128);

RECT ToRect(const gfx::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Pumps the window's messages inside a folder walk, repainting first when the walk changed
// something shown (the running count).
class RepaintingPump final : public platform::EventPump {
 public:
  // Bound to SyncIfChanged by WalkEnvironment; an unset function simply skips the repaint.
  std::function<void()> beforePump;
  // Handlers run nested inside the walk from here, so a press, a paint or even Close can happen
  // while PressKind or PressFolderButton is still on the stack. The model's walking flag is what
  // refuses the presses that would start a second walk.
  void ProcessPendingEvents() override {
    if (beforePump) beforePump();
    platform::ThreadMessagePump().ProcessPendingEvents();
  }
};

// Owns the window, its drawing surfaces and the model behind them. A message goes to Handle, which
// calls a model handler; that bumps a revision counter, and SyncIfChanged compares the counters
// with the ones last shown to decide how much to redraw. Painting into the buffer and showing it
// are separate: WM_PAINT only copies the finished buffer.
class SettingsWindow {
 public:
  // The model receives its environment from WalkEnvironment() while this object is still being
  // built, so environment_, pump_, walkEnvironment_ and services_ must stay declared before
  // model_: members are initialised in declaration order, not in the order of this list. The
  // services start without an owner window; Run supplies it once the window exists.
  SettingsWindow(HINSTANCE instance, settings::Settings& settings, catalogue::PictureList& pictures,
                 const std::string& programFolder)
      : instance_(instance),
        environment_{settings::ProgramSettingsEnvironment(programFolder)},
        services_(nullptr, instance),
        model_(settings, pictures, WalkEnvironment(), services_, platform::SystemClock(), kHomePageAddress) {}
  ~SettingsWindow() {
    if (hand_) DestroyCursor(hand_);
  }

  void Run();

 private:
  // Makes a second environment that differs from environment_ only in its event pump, so that a
  // folder walk started by the model repaints the running count through pump_. It lives on the
  // heap behind walkEnvironment_ because the model keeps a reference to it for its whole life. The
  // callback may be bound before there is a window, since SyncIfChanged returns while hwnd_ is
  // null.
  const settings::SettingsEnvironment& WalkEnvironment() {
    pump_.beforePump = [this] { SyncIfChanged(); };
    walkEnvironment_ = std::make_unique<settings::SettingsEnvironment>(settings::SettingsEnvironment{
        environment_.files, environment_.codec, pump_, environment_.programFolder, environment_.appDataFolder,
        environment_.readableEndings});
    return *walkEnvironment_;
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void CreateControls();
  void PaintBackground();
  void PaintBuffer();
  void PaintCount();
  void PaintLabelText(HDC dc, const gfx::Rect& r, const std::string& text, UINT align);
  void DrawListLine(const DRAWITEMSTRUCT& item);
  void SyncIfChanged();
  void SyncControls();
  PressTarget TargetAt(int x, int y);
  void OnMouseDown(int x, int y, controls::MouseButton button);
  void OnMouseUp(int x, int y, controls::MouseButton button);
  void OnCommand(int id, int code);
  void OnScroll(int request);
  void ReportFolderChoice();
  void Close();
  int TextWidth(const std::string& text);
  void PaintText(HDC dc, const std::string& text, RECT rc, UINT format, COLORREF colour = RGB(0, 0, 0));

  HINSTANCE instance_;
  settings::SettingsEnvironment environment_;
  RepaintingPump pump_;
  std::unique_ptr<settings::SettingsEnvironment> walkEnvironment_;
  Win32SettingsServices services_;
  SettingsWindowModel model_;

  HWND hwnd_ = nullptr;
  HWND list_ = nullptr, track_ = nullptr, interval_ = nullptr, musicFile_ = nullptr;
  HFONT font_ = nullptr, urlFont_ = nullptr;
  HCURSOR hand_ = nullptr;
  gfx::DibSection background_;  // texture, plates, edges and every fixed caption
  gfx::DibSection buffer_;
  HDC bufferDc_ = nullptr;
  const gfx::Surface marble_ = PaintMarbleStrip();
  const gfx::Surface plate_ = PaintHeadingPlate(), plateMask_ = PaintHeadingPlateMask();
  const gfx::Surface options_[2] = {PaintOptionMark(false), PaintOptionMark(true)};
  const gfx::Surface toggles_[2] = {PaintToggleMark(false), PaintToggleMark(true)};
  // Derived from toggles_, so it has to be declared after it.
  const gfx::Surface greyedToggles_[2] = {PaintGreyedMark(toggles_[0]), PaintGreyedMark(toggles_[1])};
  // The model's revisions as last put on screen. They start at the largest unsigned value, which
  // the model's counters, starting at 0, do not match, so the first SyncControls fills the list
  // box.
  unsigned shownRevision_ = ~0u, shownCountRevision_ = ~0u, shownListRevision_ = ~0u;
  bool closing_ = false;
};

// Measures with font_, the font the captions are painted in, so that hit testing agrees with what
// is on screen. It needs bufferDc_, which Run sets before it creates the window.
int SettingsWindow::TextWidth(const std::string& text) {
  const std::wstring w = platform::Widen(text);
  HGDIOBJ old = SelectObject(bufferDc_, font_);
  SIZE size{};
  GetTextExtentPoint32W(bufferDc_, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(bufferDc_, old);
  return size.cx;
}

// Draws one line with whatever font and background mode the caller has selected, and leaves the
// text colour changed. DT_NOPREFIX keeps an ampersand in a path or caption literal. DT_NOCLIP lets
// text run past its rectangle, so a caller that needs a limit must set a clip region, as
// PaintLabelText does.
void SettingsWindow::PaintText(HDC dc, const std::string& text, RECT rc, UINT format, COLORREF colour) {
  const std::wstring w = platform::Widen(text);
  SetTextColor(dc, colour);
  ::DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &rc, format | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

// Runs once, from Run, and holds everything that cannot change while the window lives: the
// readable kinds and the link's address are fixed when the model is built. Anything that can
// change belongs in PaintBuffer instead.
void SettingsWindow::PaintBackground() {
  using gfx::BitBlt;
  using gfx::Rop;
  gfx::Surface& back = background_.surface();
  // The client area and the inner panel, each tiled with the marble strip from its own corner.
  for (int y = 0; y <= kClientHeight; y += kMarbleHeight)
    BitBlt(back, 0, y, kMarbleWidth, kMarbleHeight, marble_, 0, 0, Rop::SrcCopy);
  // The panel is composed in a surface of its own, so its marble starts at the panel's corner and
  // the plates are cut off at its edges. Plate positions are given in client coordinates, hence
  // the subtraction of kPanelX and kPanelY.
  gfx::Surface inner(kInnerPanel.width(), kInnerPanel.height());
  for (int y = 0; y <= inner.height(); y += kMarbleHeight)
    BitBlt(inner, 0, y, kMarbleWidth, kMarbleHeight, marble_, 0, 0, Rop::SrcCopy);
  for (const HeadingPlate& p : HeadingPlates()) {
    // Two passes make a shaped plate: AND with the mask keeps the marble where the mask is white
    // and blackens it where the mask is black, then OR lays the plate's colours into the black
    // part. Swapping the passes would let the mask wipe out the plate.
    BitBlt(inner, p.x - kPanelX, p.y - kPanelY, kPlateWidth, kPlateHeight, plateMask_, 0, 0, Rop::SrcAnd);
    BitBlt(inner, p.x - kPanelX, p.y - kPanelY, kPlateWidth, kPlateHeight, plate_, 0, 0, Rop::SrcPaint);
  }
  BitBlt(back, kPanelX, kPanelY, inner.width(), inner.height(), inner, 0, 0, Rop::SrcCopy);
  GdiFlush();

  HDC dc = background_.dc();
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  // EDGE_SUNKEN is two pixels thick, so the rectangle is widened by two on each side and the edge
  // lies around the panel rather than over its marble.
  RECT inset = ToRect({kInnerPanel.left - 2, kInnerPanel.top - 2, kInnerPanel.right + 2, kInnerPanel.bottom + 2});
  DrawEdge(dc, &inset, EDGE_SUNKEN, BF_RECT);
  for (const HeadingPlate& p : HeadingPlates())
    PaintText(dc, p.caption, RECT{p.x, p.y + 4, p.x + kPlateWidth, p.y + kPlateHeight}, DT_CENTER);
  for (const MarkPlacement& m : Marks()) {
    const bool greyed = m.group == PressGroup::Kind && !model_.KindReadable(m.index);
    PaintText(dc, m.caption, RECT{m.captionX, m.captionY, m.captionX + 200, m.captionY + kCaptionHeight}, DT_LEFT,
              greyed ? kGreyedText : RGB(0, 0, 0));
  }
  for (const PlacedText& t : FixedCaptions())
    PaintText(dc, t.text, RECT{t.x, t.y, t.x + 200, t.y + kCaptionHeight}, DT_LEFT);
  for (const gfx::Rect& r : {kCountLabel, kFolderLabel, kMusicFileLabel, kEffectFrame, kEffectModeFrame}) {
    RECT rc = ToRect(r);
    DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
  }
  // Without an address the link is a plain caption like the others.
  SelectObject(dc, model_.LinkIsActive() ? urlFont_ : font_);
  PaintText(dc, kUrlCaption, RECT{kUrlX, kUrlY, kUrlX + 300, kUrlY + kCaptionHeight}, DT_LEFT,
            model_.LinkIsActive() ? RGB(0, 0, 160) : RGB(0, 0, 0));
  SelectObject(dc, oldFont);
  // GDI may still hold the text and edges in its batch; they must reach the bitmap before
  // PaintBuffer reads its pixels directly.
  GdiFlush();
}

// Text inside a bordered label, clipped to the inside of its border.
void SettingsWindow::PaintLabelText(HDC dc, const gfx::Rect& r, const std::string& text, UINT align) {
  if (text.empty()) return;
  // PaintText does not clip, so the clip region is what keeps a long path off the label's border.
  // Resetting it afterwards removes all clipping from the DC, so this must not be called while
  // another clip region is in force.
  IntersectClipRect(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  PaintText(dc, text, RECT{r.left + 3, r.top + 2, r.right - 3, r.bottom - 1}, align | DT_VCENTER | DT_PATH_ELLIPSIS);
  SelectClipRgn(dc, nullptr);
}

// Rebuilds the whole buffer from the background and the model's present state. The Surface copies
// come first and the GDI edges and text after them, because the later drawing lies on top. No
// flush is needed at the end: WM_PAINT reads the buffer through GDI, which keeps its own calls in
// order.
void SettingsWindow::PaintBuffer() {
  using gfx::BitBlt;
  using gfx::Rop;
  // Text from the previous pass may still be batched; unless it is finished first, it could land
  // on top of the fresh pixels.
  GdiFlush();
  BitBlt(buffer_.surface(), 0, 0, kClientWidth, kClientHeight, background_.surface(), 0, 0, Rop::SrcCopy);

  // Picks the picture for one mark, or null for a value without one, in which case the background
  // shows through. Kinds and effects use the toggle pictures, the single-choice groups the option
  // pictures; a kind that cannot be read uses the greyed toggles but still shows whether it is
  // stored as on or off.
  auto markPicture = [&](PressGroup g, int index) -> const gfx::Surface* {
    MarkPicture m = MarkPicture::None;
    switch (g) {
      case PressGroup::Kind: m = model_.KindMarks()[index]; break;
      case PressGroup::Order: m = model_.OrderMarks()[index]; break;
      case PressGroup::Size: m = model_.SizeMarks()[index]; break;
      case PressGroup::Music: m = model_.MusicMarks()[index]; break;
      case PressGroup::Effect: m = model_.EffectMarks()[index]; break;
      case PressGroup::EffectMode: m = model_.EffectModeMarks()[index]; break;
      default: break;
    }
    if (m == MarkPicture::None) return nullptr;
    const bool toggle = g == PressGroup::Kind || g == PressGroup::Effect;
    const bool greyed = g == PressGroup::Kind && !model_.KindReadable(index);
    return &(greyed ? greyedToggles_ : toggle ? toggles_ : options_)[m == MarkPicture::On ? 1 : 0];
  };
  for (const MarkPlacement& m : Marks())
    if (const gfx::Surface* pic = markPicture(m.group, m.index))
      BitBlt(buffer_.surface(), m.mark.left, m.mark.top, pic->width(), pic->height(), *pic, 0, 0, Rop::SrcCopy);

  // The preview panel: white, or the last preview, with its raised edge.
  const PreviewPanel& preview = model_.Preview();
  if (preview.visible)
    BitBlt(buffer_.surface(), kPreviewX, kPreviewY, preview.image.width(), preview.image.height(), preview.image, 0, 0,
           Rop::SrcCopy);
  gfx::FillRect(buffer_.surface(), kColorSample, gfx::PixelFromColorRef(static_cast<std::uint32_t>(model_.ColorSample())));
  GdiFlush();

  HDC dc = bufferDc_;
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  if (preview.visible && preview.framed)
    ui_drawing::DrawFrameEdge(dc, kPreviewX, kPreviewY, preview.width, preview.height, ui_drawing::kEdgeRaised);
  RECT colorRc = ToRect(kColorSample);
  DrawEdge(dc, &colorRc, BDR_SUNKENOUTER, BF_RECT);
  PaintText(dc, model_.IntervalText(), RECT{kIntervalLabelX, kIntervalLabelY, kIntervalLabelX + 60, kIntervalLabelY + 13}, DT_LEFT);
  PaintLabelText(dc, kCountLabel, model_.CountText(), DT_RIGHT);
  PaintLabelText(dc, kFolderLabel, model_.FolderCaption(), DT_LEFT);
  PaintLabelText(dc, kMusicFileLabel, model_.MusicFileCaption(), DT_LEFT);
  PaintText(dc, model_.PreviewSizeText(), ToRect(kPreviewSizeLabel), DT_CENTER);
  SelectObject(dc, oldFont);
}

// The running count of a folder walk: only its label is drawn again and shown.
void SettingsWindow::PaintCount() {
  GdiFlush();
  const gfx::Rect r = kCountLabel;
  // The background copy wipes the old number and brings the label's border back with it, since the
  // border was painted there. Without it the new digits would be drawn over the old ones.
  gfx::BitBlt(buffer_.surface(), r.left, r.top, r.width(), r.height(), background_.surface(), r.left, r.top,
              gfx::Rop::SrcCopy);
  HGDIOBJ oldFont = SelectObject(bufferDc_, font_);
  SetBkMode(bufferDc_, TRANSPARENT);
  PaintLabelText(bufferDc_, r, model_.CountText(), DT_RIGHT);
  SelectObject(bufferDc_, oldFont);
  RECT rc = ToRect(r);
  InvalidateRect(hwnd_, &rc, FALSE);
}

void SettingsWindow::SyncControls() {
  if (model_.ListRevision() != shownListRevision_) {
    // The list box holds no lines of its own: it is told how many there are and asks for each
    // one it draws (DrawListLine).
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    // Resetting also drops the selection and the scroll position, which belonged to the previous
    // list. LB_SETCOUNT works only because the list box was created with LBS_NODATA.
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    SendMessageW(list_, LB_SETCOUNT, static_cast<WPARAM>(model_.ListSize()), 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    shownListRevision_ = model_.ListRevision();
  }
  EnableWindow(track_, model_.TrackBoxEnabled());
  controls::SetCommandButtonEnabled(musicFile_, model_.MusicFileButtonEnabled());
  // The position is the maximum less the value: an interval of 10 puts the bar at 99 - 10 = 89,
  // and a press of the upper arrow makes it 11 and 88.
  SetScrollPos(interval_, SB_CTL, model_.IntervalBarPosition(), TRUE);
}

// One line of the list, drawn from the model's list as the list box would draw a line it held.
void SettingsWindow::DrawListLine(const DRAWITEMSTRUCT& item) {
  // An empty list box that has the focus asks for item -1; there is no line to draw for it.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  const COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF oldBack = SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
  HGDIOBJ oldFont = SelectObject(dc, font_);
  const std::wstring text = platform::Widen(std::string(model_.ListLine(item.itemID)));
  RECT rc = item.rcItem;
  // ETO_OPAQUE fills the whole row with the background colour in the same call, so the previous
  // contents or highlight need no separate erasing.
  ExtTextOutW(dc, rc.left + 1, rc.top, ETO_OPAQUE | ETO_CLIPPED, &rc, text.c_str(), static_cast<UINT>(text.size()),
              nullptr);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &rc);
  SelectObject(dc, oldFont);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

// Brings the screen up to date with the model and is cheap to call when nothing changed. A full
// change repaints the count as well, so both revisions are recorded then; a change of the count
// alone redraws just its label. The null check covers calls made after the window was destroyed,
// such as the one that ends OnCommand after Close.
void SettingsWindow::SyncIfChanged() {
  if (hwnd_ == nullptr) return;
  if (model_.Revision() != shownRevision_) {
    shownRevision_ = model_.Revision();
    shownCountRevision_ = model_.CountRevision();
    SyncControls();
    PaintBuffer();
    InvalidateRect(hwnd_, nullptr, FALSE);
  } else if (model_.CountRevision() != shownCountRevision_) {
    shownCountRevision_ = model_.CountRevision();
    PaintCount();
  } else {
    return;
  }
  UpdateWindow(hwnd_);
}

// Needs the fonts and a loaded model: the track box is filled here from the entries and text that
// Load prepared. SyncControls afterwards sets only whether the box is enabled, not its text, so
// later text flows from the box to the model.
void SettingsWindow::CreateControls() {
  auto button = [&](const gfx::Rect& r, int id, const char* caption) {
    return controls::CreateCommandButton(hwnd_, id, r.left, r.top, r.width(), r.height(), caption);
  };
  button(kFolderButton, kIdFolder, "ﾌｫﾙﾀﾞで指定");
  button(kClearButton, kIdClear, "ﾘｽﾄのｸﾘｱ");
  button(kColorButton, kIdColor, "...");
  musicFile_ = button(kMusicFileButton, kIdMusicFile, "...");
  button(kOkButton, kIdOk, "設定");
  button(kCancelButton, kIdCancel, "ｷｬﾝｾﾙ");

  list_ = CreateChild(hwnd_, L"LISTBOX",
                      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_NODATA | LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_HSCROLL |
                          WS_TABSTOP,
                      WS_EX_CLIENTEDGE, kFileList, kIdList);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  {
    // A line as high as the font's, as a list box that holds its strings makes it.
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
  }
  SendMessageW(list_, LB_SETHORIZONTALEXTENT, kListHorizontalExtent, 0);

  gfx::Rect trackDrop = kTrackBox;
  trackDrop.bottom += 200;  // room for the drop-down list
  track_ = CreateChild(hwnd_, L"COMBOBOX", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, trackDrop, kIdTrack);
  SendMessageW(track_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // Added in the model's order and left unsorted, because ChooseTrackEntry uses the box's index as
  // an index into the same entries: index 0 is the empty text and index 12 is "12".
  for (const std::string& entry : model_.TrackEntries())
    SendMessageW(track_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::Widen(entry).c_str()));
  SetWindowTextW(track_, platform::Widen(model_.TrackText()).c_str());

  interval_ = CreateChild(hwnd_, L"SCROLLBAR", SBS_VERT | WS_TABSTOP, 0, kIntervalBar, kIdInterval);
  SetScrollRange(interval_, SB_CTL, kIntervalMinimum, kIntervalMaximum, FALSE);
}

PressTarget SettingsWindow::TargetAt(int x, int y) {
  return FindPressTarget(x, y, [this](const std::string& s) { return TextWidth(s); });
}

void SettingsWindow::OnMouseDown(int x, int y, controls::MouseButton button) {
  // The model answers true when the press is completed by its release; capturing the mouse makes
  // that release arrive here even if the pointer has left the window.
  if (model_.MouseDown(TargetAt(x, y), button)) SetCapture(hwnd_);
  SyncIfChanged();
}

void SettingsWindow::OnMouseUp(int x, int y, controls::MouseButton button) {
  // Released before the model acts, because MouseUp may open the home page and the mouse should
  // not still be held then.
  if (GetCapture() == hwnd_) ReleaseCapture();
  model_.MouseUp(TargetAt(x, y), button);
  SyncIfChanged();
}

void SettingsWindow::OnCommand(int id, int code) {
  switch (id) {
    case kIdFolder:
      // Returns only when the dialog has closed and any walk has ended; other commands may have
      // been handled by nested calls meanwhile.
      model_.PressFolderButton(0);
      ReportFolderChoice();
      break;
    case kIdClear: model_.PressFolderButton(1); break;
    case kIdColor: model_.PressColorButton(); break;
    case kIdMusicFile: model_.PressMusicFileButton(); break;
    case kIdList:
      // With no selection LB_GETCURSEL gives -1, which SelectListLine ignores.
      if (code == LBN_SELCHANGE) model_.SelectListLine(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
      break;
    case kIdTrack:
      if (code == CBN_SELCHANGE) model_.ChooseTrackEntry(static_cast<int>(SendMessageW(track_, CB_GETCURSEL, 0, 0)));
      if (code == CBN_EDITCHANGE) {
        // One extra character leaves room for the terminator GetWindowTextW writes. For "12" the
        // buffer holds 3, the call returns 2, and the resize drops the terminator.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(track_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(track_, text.data(), static_cast<int>(text.size()))));
        model_.SetTrackText(platform::Narrow(text));
      }
      break;
    case kIdOk:
      // PressOk is false during a walk and when saving failed; the window then stays open with its
      // values.
      if (model_.PressOk()) Close();
      break;
    case kIdCancel:
    case IDCANCEL:  // Esc
      Close();
      break;
    default: break;
  }
  SyncIfChanged();
}

void SettingsWindow::OnScroll(int request) {
  switch (request) {
    case SB_LINEUP: model_.StepInterval(IntervalStep::LineUp); break;
    case SB_LINEDOWN: model_.StepInterval(IntervalStep::LineDown); break;
    case SB_PAGEUP: model_.StepInterval(IntervalStep::PageUp); break;
    case SB_PAGEDOWN: model_.StepInterval(IntervalStep::PageDown); break;
    case SB_TOP: model_.StepInterval(IntervalStep::Top); break;
    case SB_BOTTOM: model_.StepInterval(IntervalStep::Bottom); break;
    // Thumb moves and the end-of-scroll notice carry no step, so they are ignored.
    default: return;
  }
  SyncIfChanged();
}

// For measurements (seen in a debugger, or under Wine with WINEDEBUG=warn+debugstr): how long the
// walk and the list's refill took after the folder dialog closed.
void SettingsWindow::ReportFolderChoice() {
  // Taking the time also clears it, so a cancelled dialog does not report an earlier choice again.
  const std::optional<std::uint32_t> chosenAt = services_.TakeFolderChosenAt();
  if (!chosenAt) return;
  SyncIfChanged();  // the list and the count on screen belong to the choice
  char line[128];
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32 ms.
  wsprintfA(line, "vantor: folder choice listed %d pictures in %lu ms\n", static_cast<int>(model_.ListSize()),
            static_cast<unsigned long>(GetTickCount() - *chosenAt));
  OutputDebugStringA(line);
}

// The single way out for OK, Cancel, Esc and the caption's close button. The flag makes a second
// request harmless if one is dispatched while the first is still closing.
void SettingsWindow::Close() {
  if (closing_) return;
  closing_ = true;
  ui_drawing::AnimateClose(hwnd_);
  // A folder walk runs below this handler; once the window is gone nobody sees its result, so the
  // program ends here rather than after the walk.
  const bool walking = model_.Busy();
  DestroyWindow(hwnd_);
  if (walking) ExitProcess(0);
}

LRESULT CALLBACK SettingsWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<SettingsWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // WM_NCCREATE brings the object passed to CreateWindowExW. Its handle is stored at once because
  // Handle uses hwnd_ for messages that arrive before CreateWindowExW returns; messages earlier
  // than this one have no object yet and take the default path.
  if (msg == WM_NCCREATE) {
    self = static_cast<SettingsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  return self ? self->Handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT SettingsWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // The casts through short keep the sign. A captured mouse can be left of or above the client
  // area, where a low word of 0xFFFB means -5, not 65531. The values have meaning only for the
  // mouse messages.
  const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      // The copy covers the whole client area, but BeginPaint clips it to the invalid part, so
      // after PaintCount only the count label is touched.
      BitBlt(dc, 0, 0, kClientWidth, kClientHeight, bufferDc_, 0, 0, SRCCOPY);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    // Claims the erase as done: the buffer covers every client pixel, and erasing first would only
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: OnMouseDown(x, y, controls::MouseButton::Left); return 0;
    case WM_RBUTTONDOWN: OnMouseDown(x, y, controls::MouseButton::Right); return 0;
    case WM_MBUTTONDOWN: OnMouseDown(x, y, controls::MouseButton::Middle); return 0;
    case WM_LBUTTONUP: OnMouseUp(x, y, controls::MouseButton::Left); return 0;
    case WM_RBUTTONUP: OnMouseUp(x, y, controls::MouseButton::Right); return 0;
    case WM_MBUTTONUP: OnMouseUp(x, y, controls::MouseButton::Middle); return 0;
    // The second press of a double click arrives as these: ignoring them counts it once.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: return 0;
    case WM_COMMAND: OnCommand(LOWORD(wp), HIWORD(wp)); return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (wp != static_cast<WPARAM>(kIdList) || !item) break;
      DrawListLine(*item);
      return TRUE;
    }
    case WM_VSCROLL: OnScroll(LOWORD(wp)); return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    // Child windows pass this message to their parent first, with the window under the pointer in
    // wp; that is how the list gets the hand cursor from here. The wait cursor is tested first so
    // that it wins everywhere while the services are busy.
    case WM_SETCURSOR: {
      if (services_.Busy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(hwnd_, &p);
      const bool overLink = model_.LinkIsActive() && reinterpret_cast<HWND>(wp) == hwnd_ && LOWORD(lp) == HTCLIENT &&
                            TargetAt(p.x, p.y).group == PressGroup::Link;
      if ((reinterpret_cast<HWND>(wp) == list_ || overLink) && hand_) {
        SetCursor(hand_);
        return TRUE;
      }
      break;
    }
    case WM_CLOSE: Close(); return 0;
    case WM_DESTROY:
      // Clearing the handle ends Run's loop and turns later SyncIfChanged calls into no-ops.
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

// The order matters throughout: fonts and buffers before the window, the window before its
// controls, and Load before the controls that read the model. The background is painted before the
// buffer that copies it, and the window is shown only once the buffer is complete.
void SettingsWindow::Run() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // At higher densities the system scales the whole window, so its pixel layout stays intact.
  using SetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
  // (Systems before GDI scaling still stretch a DPI-unaware window.)
  if (auto set = reinterpret_cast<SetContext>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext"))))
    if (set(DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED) == nullptr) set(DPI_AWARENESS_CONTEXT_UNAWARE);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Makes a double click's second press arrive as a separate message that Handle drops; without it
  // a quick double press on a toggle would switch it on and off again.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);

  const controls::CaptionFont caption = controls::DefaultCaptionFont();
  const std::wstring face = platform::Widen(caption.Name);
  font_ = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
  urlFont_ = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());

  hand_ = CreateHandCursor();
  // The back buffer, drawn on by the Surface operations and by GDI text alike.
  if (!buffer_.Create(kClientWidth, kClientHeight) || !background_.Create(kClientWidth, kClientHeight)) return;
  bufferDc_ = buffer_.dc();

  // WS_CLIPCHILDREN keeps the full-size copy in WM_PAINT from drawing over the child controls.
  // WS_VISIBLE is left out because the opening animation comes first.
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  // A third of the spare height goes above the window, placing it higher than centre: 400 pixels
  // on a 1000 pixel screen start at 200, not 300.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - h) / 3;
  hwnd_ = CreateWindowExW(0, kClassName, platform::Widen(startup::kSettingsCaption).c_str(), style, left, top, w, h,
                          nullptr, nullptr, wc.hInstance, this);
  if (hwnd_ == nullptr) return;
  services_.SetOwner(hwnd_);

  model_.Load();
  CreateControls();
  // Recorded by hand because the first sync and paint are done directly below; otherwise the first
  // SyncIfChanged would repeat them.
  shownRevision_ = model_.Revision();
  shownCountRevision_ = model_.CountRevision();
  SyncControls();
  PaintBackground();
  PaintBuffer();
  ui_drawing::SetAnchorToCursor();
  ui_drawing::AnimateOpen(hwnd_);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);

  MSG msg;
  while (hwnd_ != nullptr && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Gives the window dialog keys such as Tab between the controls and Esc; a message it has
    // handled must not be dispatched again.
    if (IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace
}  // namespace vantor::config_ui

namespace vantor::config_ui {

// Blocks until the window is closed. The settings and the picture list are used by reference and
// must outlive the call; most presses change the settings record at once, and OK decides only
// whether it is written.
void RunSettingsWindow(HINSTANCE instance, settings::Settings& settings, catalogue::PictureList& pictures,
                       const std::string& programFolder) {
  SettingsWindow window(instance, settings, pictures, programFolder);
  window.Run();
}

}  // namespace vantor::config_ui
