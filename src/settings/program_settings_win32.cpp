// The settings seams of start-up and of the settings window, on the Windows services.
#include "settings/program_settings_win32.h"

#include "platform/file_system_win32.h"
#include "platform/message_pump_win32.h"
#include "platform/shift_jis_codec.h"
#include "settings/load_settings.h"
#include "startup/program_win32.h"

namespace vantor::settings {

SettingsEnvironment ProgramSettingsEnvironment(const startup::Program& program) {
  return {platform::WindowsFileSystem(), platform::TheShiftJisCodec(), platform::ThreadMessagePump(),
          program.ProgramFolder, platform::RoamingAppDataFolder()};
}

bool SaveProgramSettings(startup::Program& program, const SettingsWindowValues& window) {
  return SaveSettings(ProgramSettingsEnvironment(program), program.Settings, window);
}

}  // namespace vantor::settings

namespace vantor::startup {

void LoadProgramSettings(Program& program) {
  settings::LoadSettings(settings::ProgramSettingsEnvironment(program), program.Settings, program.Pictures);
}

}  // namespace vantor::startup
