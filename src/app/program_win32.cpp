// The program's one record and instance, and the wiring from start-up to the rooms: each is
// handed the fields of the record it works on, the instance and the end of the process.
#include "app/program_win32.h"

#include <functional>
#include <memory>

#include "app/draw_clock_win32.h"
#include "app/picture_list_renewal_win32.h"
#include "catalogue/image_order.h"
#include "config_ui/settings_window_win32.h"
#include "platform/program_random.h"
#include "platform/system_clock_win32.h"
#include "saver/monitors_win32.h"
#include "saver/saver_window_win32.h"
#include "settings/load_settings.h"
#include "settings/settings_file.h"
#include "settings/program_settings_win32.h"
#include "startup/preview_window_win32.h"

namespace vantor::app {
namespace {

HINSTANCE g_instance = nullptr;

}  // namespace

Program& TheProgram() {
  static Program program;
  return program;
}

HINSTANCE ProgramInstance() { return g_instance; }
void SetProgramInstance(HINSTANCE instance) { g_instance = instance; }

void EndProgramNow() { ExitProcess(0); }

void LoadProgramSettings(Program& program, bool forShow) {
  program.PicturesFromKeptList =
      settings::LoadSettings(settings::ProgramSettingsEnvironment(program.ProgramFolder), program.Settings,
                             program.Pictures,
                             forShow ? settings::PictureListSource::KeptListFirst : settings::PictureListSource::Walk);
}

void BuildProgramImageOrder(Program& program) {
  program.ImageSequence.assign(static_cast<std::size_t>(program.Pictures.ImageCount) + 1, 0);
  program.OrderDraws = std::make_unique<catalogue::ImageOrderDraws>(
      program.Settings.ImageOrder, program.Pictures.ImageCount, program.ImageSequence);
  DrawClock clock;
  // With one monitor the show's load asks for the first picture's place only; a show on more
  // copies the whole order, shifted, for each other monitor as it loads.
  if (saver::CurrentMonitors().size() <= 1) {
    program.OrderDraws->PlaceUpTo(1, platform::TheRandom(), clock);
  } else {
    program.OrderDraws->PlaceAll(platform::TheRandom(), clock);
  }
}

void FinishProgramImageOrder(Program& program) {
  if (!program.OrderDraws) return;
  DrawClock clock;
  program.OrderDraws->PlaceAll(platform::TheRandom(), clock);
  program.OrderDraws.reset();
}

void ShowSettingsWindowModal(Program& program) {
  config_ui::RunSettingsWindow(ProgramInstance(), program.Settings, program.Pictures, program.ProgramFolder);
  // Whatever closed the window, the program ends now (a folder walk may still be unwinding).
  EndProgramNow();
}

void LoadSaverWindow(Program& program) {
  // The walk behind the show starts once the show is loaded: starting a process (some 40 ms
  // under Wine) would hold up its desktop second, and the walk's list is taken at a cycle's end.
  auto renewed = std::make_shared<std::function<bool()>>([] { return false; });
  if (program.PicturesFromKeptList) {
    const settings::SettingsEnvironment environment = settings::ProgramSettingsEnvironment(program.ProgramFolder);
    program.FreshPictures = std::make_unique<catalogue::FreshPictureList>(
        program.Pictures, program.ImageSequence, environment.files, settings::LocatePictureListFile(environment),
        program.Settings.ImageFolder, catalogue::AcceptedKinds{program.Settings.ImageKind, environment.readableEndings},
        [renewed] { return (*renewed)(); });
  }
  const saver::ShowState state{program.Settings, program.Pictures, program.ImageSequence, program.RunMode,
                               program.FreshPictures.get()};
  saver::LoadSaverWindow(ProgramInstance(), state, [] { EndProgramNow(); }, std::move(program.ShowDecoder));
  if (program.FreshPictures) *renewed = StartPictureListRenewal();
}

void BuildPreviewWindow(std::int32_t parentWindow) {
  startup::BuildPreviewWindow(ProgramInstance(), parentWindow, [] { EndProgramNow(); });
}

}  // namespace vantor::app
