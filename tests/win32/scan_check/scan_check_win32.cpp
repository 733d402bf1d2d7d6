// scan_check FOLDER [--no-pump]: ScanImages with every picture kind on, through the Windows file
// system and the thread's message pump (or none, to measure the pump's share). Prints "count N",
// then one found path per line (UTF-8), then the milliseconds the walk took.
#include <windows.h>

#include <cstdio>
#include <string>

#include "catalogue/folder_scan.h"
#include "platform/file_system_win32.h"
#include "platform/message_pump_win32.h"
#include "platform/wide_text_win32.h"

namespace {

class NoPump final : public vantor::platform::EventPump {
 public:
  void ProcessPendingEvents() override {}
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace vantor;
  NoPump noPump;
  const bool pump = !(argc > 2 && std::wstring(argv[2]) == L"--no-pump");
  if (argc < 2) {
    std::printf("usage: scan_check FOLDER\n");
    return 2;
  }
  catalogue::PictureList pictures;
  const ULONGLONG start = GetTickCount64();
  catalogue::ScanImages(platform::Narrow(argv[1]), {1, 1, 1, 1},
                        {platform::WindowsFileSystem(), pump ? platform::ThreadMessagePump() : noPump}, pictures);
  const ULONGLONG elapsed = GetTickCount64() - start;
  std::printf("count %d\n", pictures.ImageCount);
  for (int i = 1; i <= pictures.ImageCount; ++i) std::printf("%s\n", pictures.ImageFiles[i].c_str());
  std::printf("milliseconds %llu\n", elapsed);
  return 0;
}
