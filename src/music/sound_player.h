// The system's sound player as the music logic sees it: loop one sound file in the background, or
// stop whatever it plays.
#pragma once

#include <string>

namespace vantor::music {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual unsigned WaveOutDeviceCount() = 0;
  // Starts the file at once and repeats it until StopSound; the name is always taken as a file.
  virtual void PlayFileLooping(const std::string& path) = 0;
  virtual void StopSound() = 0;
};

}  // namespace vantor::music
