// Which way a music file is played, from the last three characters of its name, upper-cased:
// "MP3" and "WAV" only (so "a.Mp3" and even "tunewav" count; "x.ogg" is not played).
#pragma once

#include <string_view>

namespace vantor::music {

enum class MusicFileKind { kNone, kMp3, kWav };

MusicFileKind KindOfMusicFile(std::string_view bgm_file);

}  // namespace vantor::music
