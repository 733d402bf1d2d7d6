// The saver's music steps: dispatch by BgmKind and file ending at load, the two timers, and the
// end of the show (the CD closed only while its polling still runs).
#include "music/background_music.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/recording_sound_player.h"
#include "fakes/scripted_mci_device.h"

namespace vantor::music {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Sets just the three fields passed in and leaves the rest of Settings at its defaults. The repeat
// of 0 suits tests where no track number matters; the CD test passes 3 to name a track.
settings::Settings Music(std::int16_t kind, std::string file, std::int16_t repeat = 0) {
  settings::Settings s;
  s.BgmKind = kind;
  s.BgmFile = std::move(file);
  s.BgmRepeat = repeat;
  return s;
}

// The device and player are declared before the music object because it is built from them and
// must be destroyed first. GoogleTest builds a new fixture for each test, so logs and scripted
// answers don't carry over.
class BackgroundMusicTest : public ::testing::Test {
 protected:
  fakes::ScriptedMciDevice mci;
  fakes::RecordingSoundPlayer player;
  BackgroundMusic music{mci, player};
};

// Both lists hold the complete expected log in order, so an empty list means that side must not be
// touched at all.
struct StartCase {
  const char* name;
  std::int16_t kind;
  const char* file;
  std::vector<std::string> mci_commands;
  std::vector<std::string> player_calls;
  bool musicFileClock, cdClock;
};

class BackgroundMusicStart : public BackgroundMusicTest, public ::testing::WithParamInterface<StartCase> {};

// The clocks are read after Start alone, with no tick, so the flags show what loading by itself
// decided.
TEST_P(BackgroundMusicStart, PicksTheWayByKindAndEnding) {
  const StartCase& c = GetParam();
  music.Start(Music(c.kind, c.file));
  EXPECT_THAT(mci.Commands(), ElementsAreArray(c.mci_commands));
  EXPECT_THAT(player.calls, ElementsAreArray(c.player_calls));
  EXPECT_EQ(music.MusicFileClockEnabled(), c.musicFileClock);
  EXPECT_EQ(music.CdClockEnabled(), c.cdClock);
}

// The kind is looked at before the file: AudioCd ignores its .mp3 name, and kind 3 stays silent
// although the name ends in .wav. The name holding a double quote sends no command, yet its clock
// still runs.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BackgroundMusicStart,
    ::testing::Values(
        StartCase{"Mp3LowerCase", 2, "C:\\m\\a.mp3",
                  {"open \"C:\\m\\a.mp3\" type MPEGVideo Alias MP3Play", "play MP3Play"}, {}, true, false},
        StartCase{"Mp3QuoteStillRunsTheMusicFileClock", 2, "C:\\m\\a\".mp3", {}, {}, true, false},
        StartCase{"WavMixedCase", 2, "C:\\m\\b.Wav", {}, {"loop C:\\m\\b.Wav"}, false, false},
        StartCase{"OggSilent", 2, "C:\\m\\c.ogg", {}, {}, false, false},
        StartCase{"AudioCd", 1, "C:\\m\\a.mp3", {"open cdaudio", "set cdaudio time format tmsf"}, {}, false, true},
        StartCase{"NoMusic", 0, "C:\\m\\a.mp3", {}, {}, false, false},
        StartCase{"UnknownKind", 3, "C:\\m\\a.wav", {}, {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The stopped answer makes the tick restart the file. Clearing the log keeps scripted answers and
// drops only recorded commands, so each check sees just the step before it. After Stop a late tick
// must stay silent, since the alias is closed by then.
TEST_F(BackgroundMusicTest, Mp3TicksRestartAndTheEndClosesTheAlias) {
  const auto s = Music(2, "C:\\a.MP3");
  music.OnMusicFileClock();  // before the load: no timer, nothing sent
  EXPECT_THAT(mci.sent(), IsEmpty());
  music.Start(s);
  mci.Answer("status MP3Play mode", 0, "stopped");
  mci.ClearLog();
  music.OnMusicFileClock();
  EXPECT_THAT(mci.Commands(), ElementsAre("status MP3Play mode", "stop MP3Play", "play MP3Play from 0"));
  mci.ClearLog();
  music.Stop(s);
  EXPECT_THAT(mci.Commands(), ElementsAre("stop MP3Play", "close MP3Play"));
  EXPECT_FALSE(music.MusicFileClockEnabled());
  mci.ClearLog();
  music.OnMusicFileClock();
  EXPECT_THAT(mci.sent(), IsEmpty());
}

// The WAV way goes through the player only, so the MCI log must stay empty from load to end.
TEST_F(BackgroundMusicTest, WavEndStopsThePlayer) {
  const auto s = Music(2, "C:\\a.wav");
  music.Start(s);
  music.Stop(s);
  EXPECT_THAT(player.calls, ElementsAre("loop C:\\a.wav", "stop"));
  EXPECT_THAT(mci.sent(), IsEmpty());
}

// Stop has to look at the ending as Start did: an ogg file started nothing, so not even a stop may
// reach the player.
TEST_F(BackgroundMusicTest, OggEndTouchesNothing) {
  const auto s = Music(2, "C:\\a.ogg");
  music.Start(s);
  music.Stop(s);
  EXPECT_THAT(player.calls, IsEmpty());
  EXPECT_THAT(mci.sent(), IsEmpty());
}

// The disc plays track 5 while BgmRepeat asks for 3, so the tick looks up the position of track 3
// and plays from there. Polling is still on when Stop comes, which is what lets it send stop and
// close.
TEST_F(BackgroundMusicTest, CdPollsWithBgmRepeatAndClosesWhilePolling) {
  const auto s = Music(1, "", 3);
  mci.Answer("status cdaudio current track", 0, "5");
  mci.Answer("status cdaudio number of tracks", 0, "8");
  mci.Answer("status cdaudio mode", 0, "playing");
  mci.Answer("status cdaudio position track 3", 0, "03:00:00:00");
  music.Start(s);
  mci.ClearLog();
  music.OnCdClock();
  EXPECT_EQ(mci.Commands().back(), "play cdaudio from 03:00:00:00");
  EXPECT_TRUE(music.CdClockEnabled());
  mci.ClearLog();
  music.Stop(s);
  EXPECT_THAT(mci.Commands(), ElementsAre("stop cdaudio", "close cdaudio"));
  EXPECT_FALSE(music.CdClockEnabled());
}

// Error 263 on the first query switches the clock off. Stop sends its commands only while that
// clock runs, so here it sends nothing.
TEST_F(BackgroundMusicTest, NoDiscEndsPollingForGoodAndTheEndSendsNoStopOrClose) {
  const auto s = Music(1, "");
  mci.Answer("status cdaudio current track", 263);
  music.Start(s);
  music.OnCdClock();
  EXPECT_FALSE(music.CdClockEnabled());
  // The disc answers later (put back), and a late tick arrives: polling stays off.
  mci.Answer("status cdaudio current track", 0, "1");
  // Drops the open commands and the failed query, so the empty log below speaks only for the late
  // tick and Stop.
  mci.ClearLog();
  music.OnCdClock();
  music.Stop(s);
  EXPECT_THAT(mci.sent(), IsEmpty());
  EXPECT_FALSE(music.CdClockEnabled());
}

}  // namespace
}  // namespace vantor::music
