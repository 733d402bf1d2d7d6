// A sound player for tests: a settable number of wave output devices, and a log of its calls.
#pragma once

#include <string>
#include <vector>

#include "music/sound_player.h"

namespace vantor::fakes {

class RecordingSoundPlayer final : public music::SoundPlayer {
 public:
  unsigned devices = 1;
  std::vector<std::string> calls;  // "loop PATH" or "stop"

  unsigned WaveOutDeviceCount() override { return devices; }
  void PlayFileLooping(const std::string& path) override { calls.push_back("loop " + path); }
  void StopSound() override { calls.push_back("stop"); }
};

}  // namespace vantor::fakes
