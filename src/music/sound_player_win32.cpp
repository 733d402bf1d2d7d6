// SoundPlayer over PlaySoundW and waveOutGetNumDevs. SND_FILENAME is always given, so a file
// name can never be taken for one of the system's sound aliases.
#include <windows.h>
#include <mmsystem.h>

#include "music/music_win32.h"
#include "platform/wide_text_win32.h"

namespace vantor::music {
namespace {

class Win32SoundPlayer final : public SoundPlayer {
 public:
  unsigned WaveOutDeviceCount() override { return waveOutGetNumDevs(); }

  void PlayFileLooping(const std::string& path) override {
    const std::wstring wide = platform::Widen(path);
    PlaySoundW(wide.c_str(), nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME);
  }

  void StopSound() override { PlaySoundW(nullptr, nullptr, 0); }
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeWin32SoundPlayer() { return std::make_unique<Win32SoundPlayer>(); }

}  // namespace vantor::music
