/*
 * Decides from the open windows and the run mode which window to load, if any, and reports whether
 * the program should live on. The result starts as End, so each early return ends the program
 * unless a window was loaded first.
 */
#include "startup/startup.h"

#include "startup/command_line.h"

namespace vantor::startup {

StartupResult RunStartup(const std::string& arguments, StartupHost& host) {
  StartupResult result;
  // Both searches run every time, in every mode.
  const bool saverOpen = host.TopLevelWindowExists(kSaverCaption);
  const bool settingsOpen = host.TopLevelWindowExists(kSettingsCaption);
  if (saverOpen || settingsOpen) return result;

  result.runMode = RunModeOf(arguments);
  const std::string& mode = result.runMode;

  // Handled before LoadSettings, so a preview never waits for the settings or picture list.
  if (mode == "P") {
    host.BuildPreview(ParentWindowOf(arguments));
    result.outcome = StartupOutcome::RunWindows;
    return result;
  }

  host.LoadSettings();
  if (mode == "A") return result;
  if (mode == "C") {
    host.ShowSettingsWindowModal();
    return result;
  }
  if (!IsSaverCommandLine(arguments)) return result;

  if (host.ImageCount() == 0) {
    host.ShowMessage(kNoPicturesMessage, kProgramTitle);
    return result;
  }
  host.SizeImageSequenceAndBuildOrder();
  // Empty arguments also reach the show, but leave the cursor visible.
  if (mode == "S") host.HideCursor();
  host.LoadSaverWindow();
  host.FinishImageOrder();
  result.outcome = StartupOutcome::RunWindows;
  return result;
}

}  // namespace vantor::startup
