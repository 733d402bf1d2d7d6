// The music file's ending decides its way: last three characters, upper-cased.
#include "music/music_file_kind.h"

#include <gtest/gtest.h>
#include "unit/case_name.h"

namespace vantor::music {
namespace {

// The file is given as the whole name, with or without a folder, since only its end is looked at.
struct KindCase {
  const char* file;
  MusicFileKind kind;
};

class KindOfMusicFileTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindOfMusicFileTest, ReadsTheEnding) {
  EXPECT_EQ(KindOfMusicFile(GetParam().file), GetParam().kind) << GetParam().file;
}

// No dot is needed, so tunewav counts as WAV and a bare mp3 as MP3. A trailing blank shifts the
// last three characters to p3 and a blank, which match nothing. Names shorter than three, even
// empty, must give kNone. The last two rows hold one character of three bytes, which neither
// disturbs the ending after it nor counts as one itself.
INSTANTIATE_TEST_SUITE_P(
    Endings, KindOfMusicFileTest,
    ::testing::Values(KindCase{"C:\\m\\a.MP3", MusicFileKind::kMp3}, KindCase{"C:\\m\\a.mp3", MusicFileKind::kMp3},
                      KindCase{"a.mP3", MusicFileKind::kMp3}, KindCase{"b.Wav", MusicFileKind::kWav},
                      KindCase{"b.WAV", MusicFileKind::kWav}, KindCase{"tunewav", MusicFileKind::kWav},
                      KindCase{"mp3", MusicFileKind::kMp3}, KindCase{"c.ogg", MusicFileKind::kNone},
                      KindCase{"c.mp3 ", MusicFileKind::kNone}, KindCase{"c.mp4", MusicFileKind::kNone},
                      KindCase{"p3", MusicFileKind::kNone}, KindCase{"", MusicFileKind::kNone},
                      KindCase{"\xE6\x9B\xB2.mp3", MusicFileKind::kMp3},
                      KindCase{"\xE6\x9B\xB2", MusicFileKind::kNone}),
    [](const auto& info) { return testing_names::CaseName(info.param.file); });

}  // namespace
}  // namespace vantor::music
