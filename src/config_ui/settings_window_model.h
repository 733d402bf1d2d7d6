// The settings window's logic without a window: the state of every control it shows and the
// handlers that change them and the settings record. The Win32 view renders this state and
// forwards the user's presses; the tests drive the same class with fake services.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/picture_kind.h"
#include "catalogue/picture_list.h"
#include "config_ui/settings_layout.h"
#include "controls/command_button.h"
#include "gfx/surface.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "settings/settings_environment.h"

namespace vantor::config_ui {

// Which stored picture a mark shows: none (a value without a picture), the empty frame, or the
// chosen / switched-on one.
enum class MarkPicture { None, Off, On };

// A picture loaded for the preview: `width` x `height` is its own upright size, for the size
// label; `pixels` are that size, or the preview's (FitPreview) where the picture is larger, so
// that a large picture is decoded reduced.
struct PreviewPicture {
  gfx::Surface pixels;
  int width = 0, height = 0;
};

// What the window needs from the platform beyond the file system: the dialogs, the picture loader
// for the preview, and a few window services.
class SettingsWindowServices {
 public:
  virtual ~SettingsWindowServices() = default;
  // The folder dialog; nothing when the user cancelled or the item has no file-system path.
  virtual std::optional<std::string> ChooseFolder() = 0;
  // The music-file dialog opening in `initialFolder`; nothing on cancel.
  virtual std::optional<std::string> ChooseMusicFile(const std::string& initialFolder) = 0;
  // The colour dialog opening with `initial` (0x00BBGGRR); nothing on cancel.
  virtual std::optional<std::int32_t> PickColor(std::int32_t initial) = 0;
  // Decodes a picture for the preview; nothing when it cannot be loaded.
  virtual std::optional<PreviewPicture> LoadPicture(const std::string& path) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
  virtual void OpenHomePage(const std::string& address) = 0;
  // Tells the user that the settings could not be written to `path`, and why (`reason`, lines of text).
  virtual void ShowSaveFailed(const std::string& path, const std::string& reason) = 0;
};

inline constexpr int kIntervalMinimum = 0;   // 0 still shows each picture for one second
inline constexpr int kIntervalMaximum = 99;
inline constexpr int kIntervalAtDesign = 10;
inline constexpr int kPreviewBox = 100;
// During a folder walk the running count is shown at most this often: painting it for every
// picture found would cost more than the walk.
inline constexpr std::uint32_t kCountRefreshMs = 50;

// A press on the interval bar. Its upper arrow raises the value; a page is ten seconds.
enum class IntervalStep { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

struct PreviewPanel {
  int width = kPreviewBox, height = kPreviewBox;
  bool visible = true;
  bool framed = false;      // the raised edge is drawn inside it
  gfx::Surface image{kPreviewBox, kPreviewBox, gfx::MakePixel(255, 255, 255)};
};

// Size of the preview of a W x H picture inside the 100 x 100 box, keeping the proportions;
// smaller pictures are enlarged too. Sizes are rounded to the nearest whole pixel, halves to even.
struct PreviewSize { int width, height; };
PreviewSize FitPreview(int pictureWidth, int pictureHeight);

class SettingsWindowModel {
 public:
  // `homePageAddress` is what the link opens; with an empty address the link is plain text.
  SettingsWindowModel(settings::Settings& settings, catalogue::PictureList& pictures,
                      const settings::SettingsEnvironment& environment, SettingsWindowServices& services,
                      platform::Clock& clock, std::string homePageAddress);

  // Sets every control from the settings record and the picture list.
  void Load();

  // Option groups: presses of a mark or of its caption (the two do the same).
  void PressKind(int k);        // any mouse button going down; rescans the folder
  void PressOrder(int i);       // any mouse button going down
  void PressSize(int i);        // any mouse button going down
  void PressMusicKind(int i);   // click
  void PressEffect(int n);      // click, n = 1..16
  void PressEffectMode(int i);  // click
  void SetInterval(int value);  // the scroll bar moved (clamped to its range)
  void StepInterval(IntervalStep step);
  // The bar's positions run from the largest value at the top to the smallest at the bottom. At
  // 33 pixels the bar shows only its arrows, so no thumb is dragged.
  int IntervalBarPosition() const { return kIntervalMaximum - intervalValue_; }

  // The mouse on what the window draws itself (marks, captions, the link). Kinds, order and size
  // react to any button going down; music, effects and effect mode to a left click (down and up
  // on the same member); the link to any button let go on it after it went down there. True when
  // the press waits for its release, so the view keeps the mouse until then.
  bool MouseDown(const PressTarget& target, controls::MouseButton button);
  void MouseUp(const PressTarget& target, controls::MouseButton button);

  // Folder, list and preview.
  void PressFolderButton(int index);  // 0 choose a folder, 1 clear the list
  void SelectListLine(int line);      // -1 when no line is selected

  // Music file and colour.
  void PressMusicFileButton();
  void PressColorButton();
  void SetTrackText(const std::string& text) { trackText_ = text; }  // typed into the track box
  // An entry of the track box's list was chosen (the box's own text follows only later).
  void ChooseTrackEntry(int index);

  // OK: true when the settings were written and the window may close. Cancel always closes.
  bool PressOk();
  void PressLink();
  // The link has an address to open: it is underlined and shows the hand.
  bool LinkIsActive() const { return !homePageAddress_.empty(); }

  // A folder walk is running: the presses that would start another walk, and OK (which would save
  // a half-built list), are refused until it ends.
  bool Busy() const { return walking_; }

  // State shown by the view.
  const std::array<MarkPicture, 2>& OrderMarks() const { return orderMarks_; }
  const std::array<MarkPicture, 2>& SizeMarks() const { return sizeMarks_; }
  const std::array<MarkPicture, 3>& MusicMarks() const { return musicMarks_; }
  const std::array<MarkPicture, 3>& EffectModeMarks() const { return effectModeMarks_; }
  const std::array<MarkPicture, catalogue::kImageKindCount>& KindMarks() const { return kindMarks_; }
  // False for a kind that no decoder of this computer reads: its mark is greyed and takes no press.
  bool KindReadable(int k) const;
  const std::array<MarkPicture, 17>& EffectMarks() const { return effectMarks_; }  // 1..16
  int IntervalValue() const { return intervalValue_; }
  std::string IntervalText() const;
  std::int32_t ColorSample() const { return colorSample_; }
  // The list's lines: the file names of a stretch of one packed list, drawn from it, never copied.
  std::size_t ListSize() const { return listCount_; }
  std::string_view ListLine(std::size_t line) const;
  // Bumped whenever the list is refilled or emptied, so the view resets its lines and selection.
  unsigned ListRevision() const { return listRevision_; }
  const std::string& CountText() const { return countText_; }
  const std::string& FolderCaption() const { return folderCaption_; }
  const std::string& PreviewSizeText() const { return previewSizeText_; }
  const PreviewPanel& Preview() const { return preview_; }
  const std::string& TrackText() const { return trackText_; }
  bool TrackBoxEnabled() const { return trackEnabled_; }
  const std::vector<std::string>& TrackEntries() const { return trackEntries_; }
  bool MusicFileButtonEnabled() const { return musicFileEnabled_; }
  const std::string& MusicFileCaption() const { return musicFileCaption_; }
  // Bumped whenever anything shown changed, so the view knows when to repaint.
  unsigned Revision() const { return revision_; }
  // Bumped when only the count changed (during a walk), so the view repaints the count alone.
  unsigned CountRevision() const { return countRevision_; }

 private:
  catalogue::AcceptedKinds KindsInUse() const;
  void ShowList(const catalogue::PackedPaths* paths, std::size_t first, std::size_t count);
  void ShowToggle(MarkPicture& mark, std::int16_t value) const;
  template <std::size_t N>
  void ShowChoice(std::array<MarkPicture, N>& marks, int value, bool pairOnly);
  void Changed() { ++revision_; }
  void ShowRunningCount(int count);

  settings::Settings& settings_;
  catalogue::PictureList& pictures_;
  const settings::SettingsEnvironment& environment_;
  SettingsWindowServices& services_;
  platform::Clock& clock_;
  const std::string homePageAddress_;

  std::array<MarkPicture, 2> orderMarks_{}, sizeMarks_{};
  std::array<MarkPicture, 3> musicMarks_{}, effectModeMarks_{};
  std::array<MarkPicture, catalogue::kImageKindCount> kindMarks_{};
  std::array<MarkPicture, 17> effectMarks_{};
  int intervalValue_ = kIntervalAtDesign;
  std::int32_t colorSample_ = 0;
  const catalogue::PackedPaths* listSource_ = nullptr;  // the list's lines are its entries from listFirst_
  std::size_t listFirst_ = 0, listCount_ = 0;
  unsigned listRevision_ = 0;
  std::string countText_, folderCaption_, previewSizeText_ = "9999 * 9999";
  catalogue::PackedPaths folderFiles_;
  std::int32_t folderFileCount_ = 0;
  PreviewPanel preview_;
  PreviewPicture loaded_{gfx::Surface(45, 41, 0), 45, 41};  // the loader keeps the last picture that loaded
  std::string trackText_;
  bool trackEnabled_ = true;
  std::vector<std::string> trackEntries_;
  bool musicFileEnabled_ = true;
  std::string musicFileCaption_;
  bool walking_ = false;
  std::uint32_t countShownAt_ = 0;
  bool countShownInWalk_ = false;
  PressTarget downTarget_;  // the member a click's press went down on
  unsigned revision_ = 0, countRevision_ = 0;
};

}  // namespace vantor::config_ui
