// Entry point of vantor.scr: reads the command line, runs the portable start-up dispatch through
// the Win32 host below and, when a window was loaded, runs the message loop until it ends.
#include <windows.h>

#include <string>

#include "app/picture_list_renewal_win32.h"
#include "app/program_win32.h"
#include "pictures/child_decoder_win32.h"
#include "pictures/decoder_child_switch.h"
#include "platform/message_pump_win32.h"
#include "platform/path_text.h"
#include "platform/wide_text_win32.h"
#include "startup/command_line.h"
#include "startup/startup.h"

namespace vantor::app {
namespace {

// For measurements (seen under Wine with WINEDEBUG=warn+debugstr): the clock tick at which each
// step of a show's start-up ends, to set beside the first wipe's tick.
void ReportStep(const char* step) {
  char line[120];
  wsprintfA(line, "vantor: start-up %s at tick %lu\n", step, static_cast<unsigned long>(GetTickCount()));
  OutputDebugStringA(line);
}

class Win32StartupHost final : public startup::StartupHost {
 public:
  Win32StartupHost(Program& program, bool showAhead) : program_(program), showAhead_(showAhead) {}

  bool TopLevelWindowExists(const std::string& caption) override {
    return FindWindowW(nullptr, platform::Widen(caption).c_str()) != nullptr;
  }
  void LoadSettings() override {
    // Past the single-instance test, on the way to the show: its first decoding child starts
    // now, beside the settings read and the folder scan, rather than after them.
    if (showAhead_) program_.ShowDecoder = vantor::pictures::MakeChildProcessDecoder(true);
    ReportStep("decoder child started");
    LoadProgramSettings(program_, showAhead_);
    ReportStep("settings and list read");
  }
  int ImageCount() override { return program_.Pictures.ImageCount; }
  void SizeImageSequenceAndBuildOrder() override {
    BuildProgramImageOrder(program_);
    ReportStep("first picture placed");
  }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    MessageBoxW(nullptr, platform::Widen(text).c_str(), platform::Widen(caption).c_str(),
                MB_OK | MB_SETFOREGROUND);
  }
  void HideCursor() override { ShowCursor(FALSE); }
  void ShowSettingsWindowModal() override { app::ShowSettingsWindowModal(program_); }
  void LoadSaverWindow() override {
    app::LoadSaverWindow(program_);
    ReportStep("show window loaded");
  }
  void FinishImageOrder() override {
    FinishProgramImageOrder(program_);
    ReportStep("order finished");
  }
  void BuildPreview(std::int32_t parentWindow) override { BuildPreviewWindow(parentWindow); }

 private:
  Program& program_;
  bool showAhead_;
};

std::string ProgramFolderOf(HINSTANCE instance) {
  std::wstring path(32768, L'\0');
  const DWORD n = GetModuleFileNameW(instance, path.data(), static_cast<DWORD>(path.size()));
  path.resize(n);
  return platform::FolderOfProgramFile(platform::Narrow(path));
}

}  // namespace
}  // namespace vantor::app

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace vantor::app;
  using namespace vantor::startup;
  SetProgramInstance(instance);
  const std::string arguments = ArgumentsOfCommandLine(vantor::platform::Narrow(GetCommandLineW()));
  // The program started by itself to decode one picture: nothing of the saver runs.
  if (const auto handle = vantor::pictures::DecoderChildHandle(arguments))
    ExitProcess(static_cast<UINT>(vantor::pictures::RunDecoderChild(*handle)));
  Program& program = TheProgram();
  program.ProgramFolder = ProgramFolderOf(instance);
  // The program started by itself to walk the pictures again behind a show.
  if (arguments == kRenewalArguments) ExitProcess(RunPictureListRenewal(program.ProgramFolder));

  ReportStep("entered");
  program.RunMode = RunModeOf(arguments);  // the saver window's end reads it
  Win32StartupHost host(program, IsSaverCommandLine(arguments));
  const StartupResult result = RunStartup(arguments, host);
  if (result.outcome == StartupOutcome::End) EndProgramNow();

  vantor::platform::RunMessageLoop();
  EndProgramNow();
}
