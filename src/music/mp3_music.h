// An MP3 music file through the MCI MPEG device under the fixed alias MP3Play, restarted from the
// start whenever a once-a-second check finds it stopped (also when it could never be opened).
#pragma once

#include <cstddef>
#include <string>

#include "music/mci_device.h"

namespace vantor::music {

class Mp3Music {
 public:
  static constexpr std::size_t kModeTextSize = 30;  // reply buffer of "status MP3Play mode"

  explicit Mp3Music(MciDevice& mci) : mci_(mci) {}

  // Opens bgm_file and plays it once the open succeeded. A name holding a double-quote character
  // would end the quoted name early and let the rest be read as command words: it is not sent.
  void Mp3Start(const std::string& bgm_file);
  // True only when the device answers and its mode starts with "playing" (case-sensitive).
  bool Mp3IsPlaying();
  void Mp3Loop();
  void Mp3Close();

 private:
  MciDevice& mci_;
};

}  // namespace vantor::music
