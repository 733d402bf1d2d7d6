// MP3 playback commands; only the open's result is looked at, every other reply is ignored.
#include "music/mp3_music.h"

namespace vantor::music {

void Mp3Music::Mp3Start(const std::string& bgm_file) {
  if (bgm_file.find('"') != std::string::npos) return;
  const std::string open = "open \"" + bgm_file + "\" type MPEGVideo Alias MP3Play";
  if (mci_.SendString(open, 0).error == 0) mci_.SendString("play MP3Play", 0);
}

bool Mp3Music::Mp3IsPlaying() {
  const MciAnswer mode = mci_.SendString("status MP3Play mode", kModeTextSize);
  return mode.error == 0 && mode.reply.compare(0, 7, "playing") == 0;
}

void Mp3Music::Mp3Loop() {
  if (Mp3IsPlaying()) return;
  mci_.SendString("stop MP3Play", 0);
  mci_.SendString("play MP3Play from 0", 0);
}

void Mp3Music::Mp3Close() {
  mci_.SendString("stop MP3Play", 0);
  mci_.SendString("close MP3Play", 0);
}

}  // namespace vantor::music
