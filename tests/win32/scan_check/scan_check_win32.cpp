// scan_check FOLDER [--no-pump | --bare]: ScanImages with the first four picture kinds on, through the Windows
// file system and the thread's message pump (or none, to measure the pump's share). Prints
// "count N", then one found path per line (UTF-8), then the milliseconds the walk took. --bare
// lists the same tree with nothing but FindFirstFileExW / FindNextFileW (the yardstick a walk is
// measured against) and prints "entries N" and the milliseconds.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue/folder_scan.h"
#include "platform/file_system_win32.h"
#include "platform/message_pump_win32.h"
#include "platform/wide_text_win32.h"

namespace {

class NoPump final : public vantor::platform::EventPump {
 public:
  void ProcessPendingEvents() override {}
};

// Every entry below `folder` (ending in a backslash), folders included.
std::size_t BareWalk(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;
  std::size_t entries = 0;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    ++entries;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) entries += BareWalk(folder + data.cFileName + L"\\");
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return entries;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace vantor;
  NoPump noPump;
  const bool pump = !(argc > 2 && std::wstring(argv[2]) == L"--no-pump");
  if (argc < 2) {
    std::printf("usage: scan_check FOLDER\n");
    return 2;
  }
  if (argc > 2 && std::wstring(argv[2]) == L"--bare") {
    const ULONGLONG start = GetTickCount64();
    const std::size_t entries = BareWalk(std::wstring(argv[1]) + L"\\");
    std::printf("entries %zu\nmilliseconds %llu\n", entries, GetTickCount64() - start);
    return 0;
  }
  catalogue::PictureList pictures;
  const ULONGLONG start = GetTickCount64();
  catalogue::ScanImages(platform::Narrow(argv[1]), catalogue::ImageKinds{1, 1, 1, 1},
                        {platform::WindowsFileSystem(), pump ? platform::ThreadMessagePump() : noPump}, pictures);
  const ULONGLONG elapsed = GetTickCount64() - start;
  std::printf("count %d\n", pictures.ImageCount);
  for (int i = 1; i <= pictures.ImageCount; ++i) std::printf("%s\n", std::string(pictures.ImageFiles[i]).c_str());
  std::printf("milliseconds %llu\n", elapsed);
  return 0;
}
