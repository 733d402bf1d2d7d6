// Music file kind by the name's ending; bytes outside ASCII never match, so UTF-8 names are safe.
#include "music/music_file_kind.h"

#include <string>

namespace vantor::music {

MusicFileKind KindOfMusicFile(std::string_view bgm_file) {
  std::string ending(bgm_file.substr(bgm_file.size() < 3 ? 0 : bgm_file.size() - 3));
  for (char& c : ending)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (ending == "MP3") return MusicFileKind::kMp3;
  if (ending == "WAV") return MusicFileKind::kWav;
  return MusicFileKind::kNone;
}

}  // namespace vantor::music
