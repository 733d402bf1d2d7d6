// WAV playback: start looping when there is somewhere to play, stop unconditionally.
#include "music/wav_music.h"

namespace vantor::music {

void WavStart(SoundPlayer& player, const std::string& bgm_file) {
  if (player.WaveOutDeviceCount() > 0) player.PlayFileLooping(bgm_file);
}

void WavStop(SoundPlayer& player) { player.StopSound(); }

}  // namespace vantor::music
