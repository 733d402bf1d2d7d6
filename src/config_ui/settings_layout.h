// Where everything sits on the settings window, in client pixels at 96 dpi, and which mark or
// caption a mouse press lands on. The inner panel starts at (12, 12); its controls are given in
// panel coordinates and moved by that offset here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gfx/raster_ops.h"

namespace vantor::config_ui {

inline constexpr int kClientWidth = 585, kClientHeight = 489;
inline constexpr gfx::Rect kInnerPanel{12, 12, 12 + 561, 12 + 425};
inline constexpr int kPanelX = 12, kPanelY = 12;
inline constexpr int kCaptionHeight = 13;
inline constexpr int kListHorizontalExtent = 311;  // 300 + the list's width in twips / 15

constexpr gfx::Rect PanelRect(int x, int y, int w, int h) { return {kPanelX + x, kPanelY + y, kPanelX + x + w, kPanelY + y + h}; }

// Child controls.
inline constexpr gfx::Rect kFolderButton = PanelRect(12, 36, 97, 25);
inline constexpr gfx::Rect kClearButton = PanelRect(196, 252, 93, 25);
inline constexpr gfx::Rect kColorButton = PanelRect(328, 252, 25, 21);
inline constexpr gfx::Rect kMusicFileButton = PanelRect(28, 388, 25, 21);
inline constexpr gfx::Rect kFileList = PanelRect(12, 68, 169, 212);
inline constexpr gfx::Rect kIntervalBar = PanelRect(332, 180, 17, 33);
inline constexpr gfx::Rect kTrackBox = PanelRect(84, 336, 41, 20);
inline constexpr gfx::Rect kOkButton{408, 448, 408 + 81, 448 + 25};
inline constexpr gfx::Rect kCancelButton{492, 448, 492 + 81, 448 + 25};

// Labels the window draws itself.
// Wide enough for every digit of a seven-digit count; "枚" follows it.
inline constexpr gfx::Rect kCountLabel = PanelRect(112, 44, 60, 17);
inline constexpr gfx::Rect kFolderLabel = PanelRect(12, 284, 397, 21);
inline constexpr gfx::Rect kPreviewSizeLabel = PanelRect(192, 36, 101, 13);
inline constexpr gfx::Rect kColorSample = PanelRect(360, 252, 29, 21);
inline constexpr gfx::Rect kMusicFileLabel = PanelRect(56, 388, 489, 21);
inline constexpr gfx::Rect kEffectFrame = PanelRect(424, 8, 121, 305);
inline constexpr gfx::Rect kEffectModeFrame = PanelRect(424, 316, 121, 65);
inline constexpr int kPreviewX = kPanelX + 192, kPreviewY = kPanelY + 52;
inline constexpr int kUrlX = 184, kUrlY = 452;
inline constexpr const char* kUrlCaption = "Orvek's Graphics Page";

struct PlacedText {
  std::string text;
  int x, y;
};
// Fixed captions: "枚", "曲目をﾘﾋﾟｰﾄ" and the interval's own label position.
std::vector<PlacedText> FixedCaptions();
inline constexpr int kIntervalLabelX = kPanelX + 356, kIntervalLabelY = kPanelY + 192;

struct HeadingPlate {
  std::string caption;
  int x, y;  // client pixels of the plate's top-left corner (95 x 22)
};
std::vector<HeadingPlate> HeadingPlates();

enum class PressGroup { None, Kind, Order, Size, Music, Effect, EffectMode, Link };

// Kinds, order and size react to any button going down; the others to a click.
constexpr bool ReactsToButtonDown(PressGroup g) {
  return g == PressGroup::Kind || g == PressGroup::Order || g == PressGroup::Size;
}

// The panel x of the added picture kinds' marks: a column right of "*.bmp" .. "*.wmf", clear of
// the interval bar at 332. The background colour's plate stands right of the column's lower
// captions, "*.tif" and "*.heic".
inline constexpr int kAddedKindColumnX = 264;
inline constexpr int kColorPlateX = 318;

struct MarkPlacement {
  PressGroup group;
  int index;
  gfx::Rect mark;       // the mark picture
  std::string caption;  // drawn 16 pixels to the mark's right
  int captionX, captionY;
};
// Every mark with its caption, in drawing order.
std::vector<MarkPlacement> Marks();

struct PressTarget {
  PressGroup group = PressGroup::None;
  int index = 0;
};
// The mark or caption under (x, y); captions are as wide as `textWidth` says their text is.
PressTarget FindPressTarget(int x, int y, const std::function<int(const std::string&)>& textWidth);

}  // namespace vantor::config_ui
