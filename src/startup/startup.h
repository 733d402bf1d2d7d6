// Start-up and mode dispatch: refuses to run beside an open saver or settings window, takes the
// run mode from the command line and hands over to the preview, settings or saver window.
#pragma once

#include <cstdint>
#include <string>

namespace vantor::startup {

inline constexpr const char* kSaverCaption = "Vantor_Main";
inline constexpr const char* kSettingsCaption = "○　ヴァントール　○";
inline constexpr const char* kNoPicturesMessage = "設定画面で画像を指定して下さい！！";
inline constexpr const char* kProgramTitle = "ヴァントール";

// What start-up needs from the rest of the program; the Win32 layer and the tests implement it.
class StartupHost {
 public:
  virtual ~StartupHost() = default;
  virtual bool TopLevelWindowExists(const std::string& caption) = 0;
  virtual void LoadSettings() = 0;  // fills the settings and, with them, the picture list
  virtual int ImageCount() = 0;
  // The order's first picture at least; the rest may wait for FinishImageOrder.
  virtual void SizeImageSequenceAndBuildOrder() = 0;
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  virtual void HideCursor() = 0;
  virtual void ShowSettingsWindowModal() = 0;
  virtual void LoadSaverWindow() = 0;
  // The rest of the order, drawn while the loaded show still shows the desktop.
  virtual void FinishImageOrder() = 0;
  virtual void BuildPreview(std::int32_t parentWindow) = 0;
};

enum class StartupOutcome {
  End,           // end at once: nothing more runs, nothing is written
  RunWindows,    // a window was loaded; the program lives on its events
};

struct StartupResult {
  StartupOutcome outcome = StartupOutcome::End;
  std::string runMode;
};

// `arguments` is the text after the program's own path (see ArgumentsOfCommandLine).
StartupResult RunStartup(const std::string& arguments, StartupHost& host);

}  // namespace vantor::startup
