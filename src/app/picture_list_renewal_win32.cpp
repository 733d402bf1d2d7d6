// The walking process pumps no events (it has no windows) and is not tied to the show: ended
// early, it would leave its temporary file behind, so it finishes its walk even after the show.
#include "app/picture_list_renewal_win32.h"

#include <windows.h>

#include <memory>

#include "catalogue/fresh_picture_list.h"
#include "platform/wide_text_win32.h"
#include "settings/load_settings.h"
#include "settings/program_settings_win32.h"
#include "settings/settings_file.h"

namespace vantor::app {
namespace {

class NoEvents final : public platform::EventPump {
 public:
  void ProcessPendingEvents() override {}
};

}  // namespace

std::function<bool()> StartPictureListRenewal() {
  std::wstring program(32768, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  std::wstring commandLine = L"\"" + program + L"\" " + platform::Widen(std::string(kRenewalArguments));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (program.empty() || !CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                         BELOW_NORMAL_PRIORITY_CLASS | CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return [] { return false; };
  CloseHandle(pi.hThread);
  auto process = std::make_shared<HANDLE>(pi.hProcess);
  return [process] {
    if (!*process || WaitForSingleObject(*process, 0) != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    const bool renewed = GetExitCodeProcess(*process, &code) && code == kRenewedExitCode;
    CloseHandle(*process);
    *process = nullptr;
    return renewed;
  };
}

unsigned RunPictureListRenewal(const std::string& programFolder) {
  const settings::SettingsEnvironment environment = settings::ProgramSettingsEnvironment(programFolder);
  settings::Settings settings;
  catalogue::PictureList kept;
  if (!settings::LoadSettings(environment, settings, kept, settings::PictureListSource::KeptListFirst))
    return kept.ImageCount > 0 ? kRenewedExitCode : 0;  // no kept list fitted: that walk kept a new one
  NoEvents events;
  return catalogue::RenewKeptPictureList(settings.ImageFolder, {settings.ImageKind, environment.readableEndings},
                                         {environment.files, events},
                                         settings::LocatePictureListFile(environment), kept)
             ? kRenewedExitCode
             : 0;
}

}  // namespace vantor::app
