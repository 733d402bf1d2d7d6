// Dispatch of the music steps of the saver's load, timers and end of show.
#include "music/background_music.h"

#include "music/music_file_kind.h"
#include "music/wav_music.h"

namespace vantor::music {

namespace {
constexpr std::int16_t kBgmAudioCd = 1;
constexpr std::int16_t kBgmMusicFile = 2;
}  // namespace

// Both references are kept, so mci and player must outlive this object; the MP3 and CD parts send
// through the same device.
BackgroundMusic::BackgroundMusic(MciDevice& mci, SoundPlayer& player) : player_(player), mp3_(mci), cd_(mci) {}

void BackgroundMusic::Start(const settings::Settings& s) {
  bgm_repeat_ = s.BgmRepeat;
  if (s.BgmKind == kBgmAudioCd) {
    cd_.CdOpen();
    // CdOpen reports no result, so the clock starts regardless; if the open failed, the first
    // tick's status query fails and turns it off.
    cd_clock_ = true;
  } else if (s.BgmKind == kBgmMusicFile) {
    switch (KindOfMusicFile(s.BgmFile)) {
      case MusicFileKind::kWav:
        WavStart(player_, s.BgmFile);
        break;
      case MusicFileKind::kMp3:
        mp3_.Mp3Start(s.BgmFile);
        music_file_clock_ = true;
        break;
      case MusicFileKind::kNone:
        break;
    }
  }
}

void BackgroundMusic::OnMusicFileClock() {
  if (music_file_clock_) mp3_.Mp3Loop();
}

void BackgroundMusic::OnCdClock() {
  if (!cd_clock_) return;
  cd_.CdStep(bgm_repeat_);
  cd_clock_ = cd_.CdPolling();
}

void BackgroundMusic::Stop(const settings::Settings& s) {
  if (cd_clock_) {
    cd_clock_ = false;
    cd_.CdClose();
  }
  // The kind is worked out again from s, so s must hold the BgmKind and BgmFile that Start saw, or
  // the playing music is not stopped.
  if (s.BgmKind != kBgmMusicFile) return;
  switch (KindOfMusicFile(s.BgmFile)) {
    case MusicFileKind::kWav:
      WavStop(player_);
      break;
    case MusicFileKind::kMp3:
      // Cleared so that a late tick cannot make Mp3Loop send play commands after the close.
      music_file_clock_ = false;
      mp3_.Mp3Close();
      break;
    case MusicFileKind::kNone:
      break;
  }
}

}  // namespace vantor::music
