// The audio CD through the MCI CD audio device: opened at the show's load, polled every 200 ms to
// start the disc (or return to the chosen track), stopped and closed at the end. The first failed
// status query ends the polling for good.
#pragma once

#include <cstddef>
#include <cstdint>

#include "music/mci_device.h"

namespace vantor::music {

class CdAudio {
 public:
  static constexpr std::size_t kModeTextSize = 255;  // reply buffer of "status cdaudio mode"

  explicit CdAudio(MciDevice& mci) : mci_(mci) {}

  void CdOpen();
  void CdClose();
  // One poll. bgm_repeat 0 plays the whole disc, N keeps returning to track N.
  void CdStep(std::int16_t bgm_repeat);
  bool CdPolling() const { return polling_; }

 private:
  void PollOnce(std::int16_t bgm_repeat);

  MciDevice& mci_;
  bool polling_ = false;
};

}  // namespace vantor::music
