// Dispatch of the music steps of the saver's load, timers and end of show.
#include "music/background_music.h"

#include "music/music_file_kind.h"
#include "music/wav_music.h"

namespace vantor::music {

namespace {
constexpr std::int16_t kBgmAudioCd = 1;
constexpr std::int16_t kBgmMusicFile = 2;
}  // namespace

BackgroundMusic::BackgroundMusic(MciDevice& mci, SoundPlayer& player) : player_(player), mp3_(mci), cd_(mci) {}

void BackgroundMusic::Start(const settings::Settings& s) {
  bgm_repeat_ = s.BgmRepeat;
  if (s.BgmKind == kBgmAudioCd) {
    cd_.CdOpen();
    timer2_enabled_ = true;
  } else if (s.BgmKind == kBgmMusicFile) {
    switch (KindOfMusicFile(s.BgmFile)) {
      case MusicFileKind::kWav:
        WavStart(player_, s.BgmFile);
        break;
      case MusicFileKind::kMp3:
        mp3_.Mp3Start(s.BgmFile);
        timer1_enabled_ = true;
        break;
      case MusicFileKind::kNone:
        break;
    }
  }
}

void BackgroundMusic::OnTimer1() {
  if (timer1_enabled_) mp3_.Mp3Loop();
}

void BackgroundMusic::OnTimer2() {
  if (!timer2_enabled_) return;
  cd_.CdStep(bgm_repeat_);
  timer2_enabled_ = cd_.CdPolling();
}

void BackgroundMusic::Stop(const settings::Settings& s) {
  if (timer2_enabled_) {
    timer2_enabled_ = false;
    cd_.CdClose();
  }
  if (s.BgmKind != kBgmMusicFile) return;
  switch (KindOfMusicFile(s.BgmFile)) {
    case MusicFileKind::kWav:
      WavStop(player_);
      break;
    case MusicFileKind::kMp3:
      timer1_enabled_ = false;
      mp3_.Mp3Close();
      break;
    case MusicFileKind::kNone:
      break;
  }
}

}  // namespace vantor::music
