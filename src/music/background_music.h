// The show's background music as the saver window drives it: started at load by BgmKind and the
// music file's ending, kept going by two timers, stopped at the end of the show.
#pragma once

#include <cstdint>

#include "music/cd_audio.h"
#include "music/mci_device.h"
#include "music/mp3_music.h"
#include "music/sound_player.h"
#include "settings/settings.h"

namespace vantor::music {

class BackgroundMusic {
 public:
  static constexpr unsigned kTimer1PeriodMs = 1000;
  static constexpr unsigned kTimer2PeriodMs = 200;

  BackgroundMusic(MciDevice& mci, SoundPlayer& player);

  // The load's music step: BgmKind 1 opens the CD and enables Timer2; BgmKind 2 starts an MP3
  // (and enables Timer1, opened or not) or a WAV; anything else stays silent.
  void Start(const settings::Settings& s);
  bool Timer1Enabled() const { return timer1_enabled_; }  // MP3 restart check, every 1000 ms
  bool Timer2Enabled() const { return timer2_enabled_; }  // CD polling, every 200 ms
  // Ticks of a timer that is not enabled (late messages) do nothing.
  void OnTimer1();  // Mp3Loop
  void OnTimer2();  // CdStep; Timer2 stays enabled only while the CD answers
  // EndShow's music steps: the CD is closed only while Timer2 is still on.
  void Stop(const settings::Settings& s);

 private:
  SoundPlayer& player_;
  Mp3Music mp3_;
  CdAudio cd_;
  std::int16_t bgm_repeat_ = 0;
  bool timer1_enabled_ = false;
  bool timer2_enabled_ = false;
};

}  // namespace vantor::music
