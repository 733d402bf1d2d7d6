// The show's background music as the saver window drives it: started at load by BgmKind and the
// music file's ending, kept going by two clocks, stopped at the end of the show.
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
  static constexpr unsigned kMusicFileClockPeriodMs = 1000;
  static constexpr unsigned kCdClockPeriodMs = 200;

  BackgroundMusic(MciDevice& mci, SoundPlayer& player);

  // The load's music step: BgmKind 1 opens the CD and enables the CD clock; BgmKind 2 starts an MP3
  // (and enables the music-file clock, opened or not) or a WAV; anything else stays silent.
  void Start(const settings::Settings& s);
  bool MusicFileClockEnabled() const { return music_file_clock_; }  // MP3 restart check, every 1000 ms
  bool CdClockEnabled() const { return cd_clock_; }  // CD polling, every 200 ms
  // Ticks of a clock that is not enabled (late messages) do nothing.
  void OnMusicFileClock();  // Mp3Loop
  void OnCdClock();  // CdStep; the CD clock stays enabled only while the CD answers
  // EndShow's music steps: the CD is closed only while the CD clock is still on.
  void Stop(const settings::Settings& s);

 private:
  SoundPlayer& player_;
  Mp3Music mp3_;
  CdAudio cd_;
  std::int16_t bgm_repeat_ = 0;
  bool music_file_clock_ = false;
  bool cd_clock_ = false;
};

}  // namespace vantor::music
