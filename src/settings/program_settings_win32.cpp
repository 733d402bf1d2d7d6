// The settings environment of start-up and of the settings window, on the Windows services.
#include "settings/program_settings_win32.h"

#include "platform/file_system_win32.h"
#include "platform/imaging_decoders.h"
#include "platform/message_pump_win32.h"
#include "platform/shift_jis_codec.h"

namespace vantor::settings {

SettingsEnvironment ProgramSettingsEnvironment(const std::string& programFolder) {
  return {platform::WindowsFileSystem(),
          platform::TheShiftJisCodec(),
          platform::ThreadMessagePump(),
          programFolder,
          platform::RoamingAppDataFolder(),
          catalogue::ReadableEndings::FromDeclared(platform::DeclaredDecoderEndings())};
}

}  // namespace vantor::settings
