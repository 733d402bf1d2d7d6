// Hand probe of the platform's music services: plays an MP3 through the MCI MPEG device (printing
// its mode every 100 ms) or loops a WAV through PlaySound, then stops, timing each step; "show"
// drives the program's BackgroundMusic with its own timer periods instead; "mci" sends commands.
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "music/background_music.h"
#include "music/music_win32.h"
#include "platform/wide_text_win32.h"

namespace {

// Wall-clock seconds since 1970, so the lines can be matched with a recording made outside.
double Now() {
  FILETIME ft;
  GetSystemTimePreciseAsFileTime(&ft);
  const ULONGLONG t = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return static_cast<double>(t - 116444736000000000ULL) / 1e7;
}

MCIERROR Send(const std::wstring& command, std::wstring* reply) {
  wchar_t buffer[256] = L"";
  const MCIERROR e = mciSendStringW(command.c_str(), buffer, 256, nullptr);
  wchar_t text[256] = L"";
  if (e != 0) mciGetErrorStringW(e, text, 256);
  std::wprintf(L"%.3f %ls -> %lu '%ls' %ls\n", Now(), command.c_str(), e, buffer, text);
  if (reply) *reply = buffer;
  return e;
}

// BgmKind 2 with the file, ticking the music-file clock every 1000 ms until `seconds` have passed, then Stop.
void Show(const std::wstring& file, double seconds) {
  auto mci = vantor::music::MakeWin32MciDevice();
  auto player = vantor::music::MakeWin32SoundPlayer();
  vantor::music::BackgroundMusic music(*mci, *player);
  vantor::settings::Settings s;
  s.BgmKind = 2;
  s.BgmFile = vantor::platform::Narrow(file);
  const double start = Now();
  music.Start(s);
  std::wprintf(L"%.3f started, music file clock %d\n", start, music.MusicFileClockEnabled());
  double next_tick = start + 1.0;
  while (Now() - start < seconds) {
    if (Now() >= next_tick && music.MusicFileClockEnabled()) {
      music.OnMusicFileClock();
      next_tick += 1.0;
    }
    Sleep(5);
  }
  music.Stop(s);
  std::wprintf(L"%.3f stopped\n", Now());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 3 && std::wstring(argv[1]) == L"mci") {  // mci COMMAND...: each sent once, in turn
    for (int i = 2; i < argc; ++i) Send(argv[i], nullptr);
    std::fflush(stdout);
    return 0;
  }
  if (argc < 4) {
    std::wprintf(L"usage: music_probe mp3|wav|show FILE SECONDS, or music_probe mci COMMAND...\n");
    return 2;
  }
  const std::wstring kind = argv[1], file = argv[2];
  const double seconds = _wtof(argv[3]);
  std::wprintf(L"wave out devices: %u\n", waveOutGetNumDevs());
  const double start = Now();
  if (kind == L"show") {
    Show(file, seconds);
  } else if (kind == L"mp3") {
    if (Send(L"open \"" + file + L"\" type MPEGVideo Alias MP3Play", nullptr) == 0) Send(L"play MP3Play", nullptr);
    while (Now() - start < seconds) {
      std::wstring mode;
      Send(L"status MP3Play mode", &mode);
      if (mode.rfind(L"playing", 0) != 0) {
        Send(L"stop MP3Play", nullptr);
        Send(L"play MP3Play from 0", nullptr);
      }
      Sleep(100);
    }
    Send(L"stop MP3Play", nullptr);
    Send(L"close MP3Play", nullptr);
  } else {
    const BOOL ok = PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME);
    std::wprintf(L"%.3f PlaySound -> %d\n", Now(), ok);
    Sleep(static_cast<DWORD>(seconds * 1000));
    PlaySoundW(nullptr, nullptr, 0);
    std::wprintf(L"%.3f stopped\n", Now());
  }
  std::fflush(stdout);
  return 0;
}
