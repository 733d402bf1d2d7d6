// Loading the settings window's controls and the handlers of its option groups, folder list,
// preview, dialogs and OK. Every step runs even when an earlier one failed; nothing here throws.
#include "config_ui/settings_window_model.h"

#include <algorithm>
#include <cmath>

#include "catalogue/file_probes.h"
#include "catalogue/folder_scan.h"
#include "config_ui/save_failure_message.h"
#include "gfx/raster_ops.h"
#include "settings/save_settings.h"
#include "settings/settings_file.h"
#include "units/rounding.h"

namespace vantor::config_ui {
namespace {

// The "##" pattern: digits without leading zeros, 0 as the empty text.
std::string TrackNumberText(int n) { return n == 0 ? std::string() : std::to_string(n); }

// Every listed path was made by a folder walk from the folder's listing, so its last part is the
// name the file system gives that file; asking the file system again, file by file, would cost
// more than the walk itself.

// Walks pump the view's events through this, with the window marked busy meanwhile.
class WalkGuard {
 public:
  explicit WalkGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~WalkGuard() { flag_ = false; }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

PreviewSize FitPreview(int w, int h) {
  if (w <= 0 || h <= 0) return {0, 0};
  if (w > h) return {kPreviewBox, static_cast<int>(units::RoundHalfEven(double(h) * kPreviewBox / w))};
  return {static_cast<int>(units::RoundHalfEven(double(w) * kPreviewBox / h)), kPreviewBox};
}

SettingsWindowModel::SettingsWindowModel(settings::Settings& settings, catalogue::PictureList& pictures,
                                         const settings::SettingsEnvironment& environment,
                                         SettingsWindowServices& services, platform::Clock& clock,
                                         std::string homePageAddress)
    : settings_(settings),
      pictures_(pictures),
      environment_(environment),
      services_(services),
      clock_(clock),
      homePageAddress_(std::move(homePageAddress)) {}

void SettingsWindowModel::ShowToggle(MarkPicture& mark, std::int16_t value) const {
  mark = value == 1 ? MarkPicture::On : value == 0 ? MarkPicture::Off : MarkPicture::None;
}

// A single-choice group: the chosen member shows the ball. In the order and size groups only the
// chosen member and its partner (index xor 1) get a picture, so a value without a member leaves
// both empty; the other groups show the empty frame on every member first.
template <std::size_t N>
void SettingsWindowModel::ShowChoice(std::array<MarkPicture, N>& marks, int value, bool pairOnly) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<int>(i) == value) marks[i] = MarkPicture::On;
    else if (!pairOnly || static_cast<int>(i) == (value ^ 1)) marks[i] = MarkPicture::Off;
    else marks[i] = MarkPicture::None;
  }
}

bool SettingsWindowModel::KindReadable(int k) const { return environment_.readableEndings.ReadsKind(k); }

catalogue::AcceptedKinds SettingsWindowModel::KindsInUse() const {
  return {settings_.ImageKind, environment_.readableEndings};
}

std::string SettingsWindowModel::IntervalText() const { return std::to_string(intervalValue_) + "秒"; }

void SettingsWindowModel::ShowList(const catalogue::PackedPaths* paths, std::size_t first, std::size_t count) {
  listSource_ = paths;
  listFirst_ = first;
  listCount_ = paths && first < paths->size() ? std::min(count, paths->size() - first) : 0;
  ++listRevision_;
}

std::string_view SettingsWindowModel::ListLine(std::size_t line) const {
  if (line >= listCount_) return {};
  const std::string_view path = (*listSource_)[listFirst_ + line];
  return path.substr(path.find_last_of('\\') + 1);
}

void SettingsWindowModel::Load() {
  ShowChoice(orderMarks_, settings_.ImageOrder, true);
  ShowChoice(sizeMarks_, settings_.ImageSize, true);
  if (settings_.Interval >= kIntervalMinimum && settings_.Interval <= kIntervalMaximum) intervalValue_ = settings_.Interval;
  colorSample_ = settings_.BackColor;
  ShowList(nullptr, 0, 0);
  if (pictures_.ImageCount != 0) {
    ShowList(&pictures_.ImageFiles, 1, static_cast<std::size_t>(pictures_.ImageCount));
    countText_ = std::to_string(listCount_);
  }
  previewSizeText_.clear();
  folderCaption_ = settings_.ImageFolder;
  for (int k = 0; k < catalogue::kImageKindCount; ++k) ShowToggle(kindMarks_[k], settings_.ImageKind[k]);
  preview_.framed = true;
  ShowChoice(musicMarks_, settings_.BgmKind, false);
  trackEnabled_ = settings_.BgmKind == 1;
  musicFileEnabled_ = settings_.BgmKind == 2;
  trackText_ = TrackNumberText(settings_.BgmRepeat);
  trackEntries_.clear();
  for (int n = 0; n <= 30; ++n) trackEntries_.push_back(TrackNumberText(n));
  for (int n = 1; n <= 16; ++n) ShowToggle(effectMarks_[n], settings_.EffectOn[n]);
  ShowChoice(effectModeMarks_, settings_.EffectMode, false);
  musicFileCaption_ = settings_.BgmFile;
  Changed();
}

void SettingsWindowModel::PressKind(int k) {
  // A kind that no decoder here reads keeps its stored value: it is saved as it was.
  if (k < 0 || k >= catalogue::kImageKindCount || walking_ || !KindReadable(k)) return;
  settings_.ImageKind[k] = static_cast<std::int16_t>(settings_.ImageKind[k] ^ 1);
  ShowToggle(kindMarks_[k], settings_.ImageKind[k]);
  Changed();
  WalkGuard guard(walking_);
  environment_.events.ProcessPendingEvents();  // paint the new mark before the rescan
  settings_.ImageFolder = folderCaption_;
  if (settings_.ImageFolder.empty() || !catalogue::FolderExists(environment_.files, settings_.ImageFolder)) return;
  countText_.clear();
  Changed();
  // Walked into a list of its own: the list on screen may be drawn from the old one meanwhile.
  catalogue::PictureList found;
  catalogue::ScanImages(settings_.ImageFolder, KindsInUse(),
                        catalogue::WalkServices{environment_.files, environment_.events}, found);
  ShowList(nullptr, 0, 0);
  pictures_ = std::move(found);
  if (pictures_.ImageCount != 0) {
    ShowList(&pictures_.ImageFiles, 1, static_cast<std::size_t>(pictures_.ImageCount));
    countText_ = std::to_string(listCount_);
  }
  Changed();
}

void SettingsWindowModel::PressOrder(int i) {
  if (i < 0 || i > 1) return;
  ShowChoice(orderMarks_, i, true);
  settings_.ImageOrder = static_cast<std::int16_t>(i);
  Changed();
}

void SettingsWindowModel::PressSize(int i) {
  if (i < 0 || i > 1) return;
  ShowChoice(sizeMarks_, i, true);
  settings_.ImageSize = static_cast<std::int16_t>(i);
  Changed();
}

void SettingsWindowModel::PressMusicKind(int i) {
  if (i < 0 || i > 2) return;
  settings_.BgmKind = static_cast<std::int16_t>(i);
  ShowChoice(musicMarks_, i, false);
  trackEnabled_ = i == 1;
  musicFileEnabled_ = i == 2;
  Changed();
}

void SettingsWindowModel::PressEffect(int n) {
  if (n < 1 || n > 16) return;
  settings_.EffectOn[n] = static_cast<std::int16_t>(settings_.EffectOn[n] ^ 1);
  ShowToggle(effectMarks_[n], settings_.EffectOn[n]);
  Changed();
}

void SettingsWindowModel::PressEffectMode(int i) {
  if (i < 0 || i > 2) return;
  settings_.EffectMode = static_cast<std::int16_t>(i);
  ShowChoice(effectModeMarks_, i, false);
  Changed();
}

void SettingsWindowModel::SetInterval(int value) {
  intervalValue_ = std::clamp(value, kIntervalMinimum, kIntervalMaximum);
  Changed();
}

void SettingsWindowModel::StepInterval(IntervalStep step) {
  switch (step) {
    case IntervalStep::LineUp: SetInterval(intervalValue_ + 1); break;
    case IntervalStep::LineDown: SetInterval(intervalValue_ - 1); break;
    case IntervalStep::PageUp: SetInterval(intervalValue_ + 10); break;
    case IntervalStep::PageDown: SetInterval(intervalValue_ - 10); break;
    case IntervalStep::Top: SetInterval(kIntervalMaximum); break;
    case IntervalStep::Bottom: SetInterval(kIntervalMinimum); break;
  }
}

bool SettingsWindowModel::MouseDown(const PressTarget& target, controls::MouseButton button) {
  downTarget_ = {};
  switch (target.group) {
    case PressGroup::Kind: PressKind(target.index); return false;
    case PressGroup::Order: PressOrder(target.index); return false;
    case PressGroup::Size: PressSize(target.index); return false;
    case PressGroup::None: return false;
    case PressGroup::Link:
      if (!LinkIsActive()) return false;
      break;
    default:
      if (button != controls::MouseButton::Left) return false;
      break;
  }
  downTarget_ = target;
  return true;
}

void SettingsWindowModel::MouseUp(const PressTarget& target, controls::MouseButton button) {
  const PressTarget down = downTarget_;
  downTarget_ = {};
  if (target.group == PressGroup::None || target.group != down.group || target.index != down.index) return;
  if (target.group == PressGroup::Link) {
    PressLink();
    return;
  }
  if (button != controls::MouseButton::Left) return;
  if (target.group == PressGroup::Music) PressMusicKind(target.index);
  if (target.group == PressGroup::Effect) PressEffect(target.index);
  if (target.group == PressGroup::EffectMode) PressEffectMode(target.index);
}

void SettingsWindowModel::ChooseTrackEntry(int index) {
  trackText_ = index >= 0 && index < static_cast<int>(trackEntries_.size())
                   ? trackEntries_[static_cast<std::size_t>(index)]
                   : std::string();
}

void SettingsWindowModel::ShowRunningCount(int count) {
  const std::uint32_t now = clock_.TickCount();
  if (countShownInWalk_ && platform::TicksSince(now, countShownAt_) < kCountRefreshMs) return;
  countShownInWalk_ = true;
  countShownAt_ = now;
  countText_ = std::to_string(count);
  ++countRevision_;
}

void SettingsWindowModel::PressFolderButton(int index) {
  if (walking_) return;
  preview_ = PreviewPanel{};  // 100 x 100, cleared: the last preview and its edge go
  Changed();
  if (index == 1) {
    ShowList(nullptr, 0, 0);
    folderCaption_.clear();
    countText_.clear();
    Changed();
    return;
  }
  if (index != 0) return;
  const std::optional<std::string> chosen = services_.ChooseFolder();
  // A cancelled dialog keeps the folder the window showed: emptying it would make a following OK
  // drop the user's folder without a word.
  if (!chosen || chosen->empty()) return;
  folderCaption_ = *chosen;
  Changed();
  WalkGuard guard(walking_);
  // Walked into a list of its own: the old list stays on screen, drawn from the old one.
  catalogue::PackedPaths found;
  std::int32_t foundCount = 0;
  countShownInWalk_ = false;
  catalogue::ScanFolderForList(folderCaption_ + "\\", KindsInUse(),
                               catalogue::WalkServices{environment_.files, environment_.events}, found, foundCount,
                               [this](int count) { ShowRunningCount(count); });
  ShowList(nullptr, 0, 0);
  folderFiles_ = std::move(found);
  folderFileCount_ = foundCount;
  ShowList(&folderFiles_, 0, static_cast<std::size_t>(std::max<std::int32_t>(folderFileCount_, 0)));
  countText_ = std::to_string(listCount_);
  Changed();
}

void SettingsWindowModel::SelectListLine(int line) {
  if (line < 0 || static_cast<std::size_t>(line) >= listCount_) return;
  services_.SetBusyPointer(true);
  preview_.visible = false;
  // The line's own full path, so a picture in a subfolder previews as itself.
  std::optional<PreviewPicture> picture = services_.LoadPicture(std::string((*listSource_)[listFirst_ + static_cast<std::size_t>(line)]));
  if (picture && !picture->pixels.empty()) loaded_ = std::move(*picture);
  const int w = loaded_.width, h = loaded_.height;
  previewSizeText_ = std::to_string(w) + " * " + std::to_string(h);
  const PreviewSize fit = FitPreview(w, h);
  preview_.width = fit.width;
  preview_.height = fit.height;
  preview_.image = gfx::Surface(fit.width, fit.height, gfx::MakePixel(255, 255, 255));
  const gfx::Surface& pixels = loaded_.pixels;  // at the preview's size already when it was larger
  gfx::StretchBlt(preview_.image, 0, 0, fit.width, fit.height, pixels, 0, 0, pixels.width(), pixels.height());
  preview_.framed = true;
  preview_.visible = true;
  services_.SetBusyPointer(false);
  Changed();
}

void SettingsWindowModel::PressMusicFileButton() {
  if (!musicFileEnabled_) return;
  const std::optional<std::string> file = services_.ChooseMusicFile(settings_.BgmFolder);
  if (!file || file->empty()) return;
  settings_.BgmFile = *file;
  musicFileCaption_ = *file;
  settings_.BgmFolder = catalogue::FolderOfPath(*file);
  Changed();
}

void SettingsWindowModel::PressColorButton() {
  const std::optional<std::int32_t> color = services_.PickColor(colorSample_);
  if (!color) return;
  colorSample_ = *color;
  Changed();
}

bool SettingsWindowModel::PressOk() {
  if (walking_) return false;
  const settings::SettingsWindowValues values{static_cast<std::int16_t>(intervalValue_), colorSample_,
                                              folderCaption_, trackText_};
  const settings::SaveOutcome outcome = settings::SaveSettings(environment_, settings_, values);
  if (outcome.Saved()) return true;
  services_.ShowSaveFailed(settings::LocateSettingsFile(environment_).writePath, SaveFailureMessage(outcome));
  return false;
}

void SettingsWindowModel::PressLink() {
  if (!LinkIsActive()) return;
  services_.SetBusyPointer(true);
  services_.OpenHomePage(homePageAddress_);
  services_.SetBusyPointer(false);
}

}  // namespace vantor::config_ui
