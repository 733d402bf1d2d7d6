// MP3 playback: the exact command strings, reply sizes, and when Mp3Loop restarts the file.
#include "music/mp3_music.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/scripted_mci_device.h"

namespace vantor::music {
namespace {

using fakes::ScriptedMciDevice;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Sent = ScriptedMciDevice::Sent;

// The quotes keep a path with blanks together as one name. The same text serves as scripted
// command and as expectation, so the failing open below is matched exactly.
constexpr char kOpenWithBlanks[] = "open \"C:\\My Music\\a song.mp3\" type MPEGVideo Alias MP3Play";

TEST(Mp3Start, OpensTheQuotedPathUnderTheAliasThenPlays) {
  ScriptedMciDevice mci;
  Mp3Music(mci).Mp3Start("C:\\My Music\\a song.mp3");
  EXPECT_THAT(mci.sent(), ElementsAre(Sent{kOpenWithBlanks, 0}, Sent{"play MP3Play", 0}));
}

// Without a successful open the alias does not exist, so a play could only fail.
TEST(Mp3Start, SendsNoPlayWhenTheOpenFails) {
  ScriptedMciDevice mci;
  mci.Answer(kOpenWithBlanks, 275);
  Mp3Music(mci).Mp3Start("C:\\My Music\\a song.mp3");
  EXPECT_THAT(mci.Commands(), ElementsAre(kOpenWithBlanks));
}

// A quote inside the name would close the quoted path early, and the rest would be read as further
// words of the open command. Such a name is dropped before anything is sent.
TEST(Mp3Start, NeverSendsANameHoldingADoubleQuote) {
  ScriptedMciDevice mci;
  Mp3Music(mci).Mp3Start("C:\\a.mp3\" type waveaudio alias x\"b.mp3");
  EXPECT_THAT(mci.sent(), IsEmpty());
}

struct ModeCase {
  const char* name;
  std::int32_t error;
  const char* reply;
  bool playing;
};

class Mp3LoopByMode : public ::testing::TestWithParam<ModeCase> {};

// Mp3IsPlaying sends a status query of its own, so the log is cleared before Mp3Loop, which must
// ask again. The status reply buffer is 30, while stop and play take none.
TEST_P(Mp3LoopByMode, RestartsFromZeroUnlessPlaying) {
  const ModeCase& c = GetParam();
  ScriptedMciDevice mci;
  mci.Answer("status MP3Play mode", c.error, c.reply);
  Mp3Music mp3(mci);
  EXPECT_EQ(mp3.Mp3IsPlaying(), c.playing);
  mci.ClearLog();
  mp3.Mp3Loop();
  if (c.playing) {
    EXPECT_THAT(mci.sent(), ElementsAre(Sent{"status MP3Play mode", 30}));
  } else {
    EXPECT_THAT(mci.sent(), ElementsAre(Sent{"status MP3Play mode", 30}, Sent{"stop MP3Play", 0},
                                        Sent{"play MP3Play from 0", 0}));
  }
}

// Only the start of the reply is compared, and case counts: playing now passes, PLAYING and the
// cut playin do not. A paused file is also restarted from 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, Mp3LoopByMode,
    ::testing::Values(ModeCase{"Playing", 0, "playing", true}, ModeCase{"PlayingWithMore", 0, "playing now", true},
                      ModeCase{"Stopped", 0, "stopped", false}, ModeCase{"Paused", 0, "paused", false},
                      ModeCase{"UpperCase", 0, "PLAYING", false}, ModeCase{"Cut", 0, "playin", false},
                      ModeCase{"Empty", 0, "", false}, ModeCase{"NotOpen", 263, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call uses up the one-time reply and the second gets error 263. What the first call
// read must not count for the second.
TEST(Mp3IsPlaying, AFailedStatusIsNotPlayingEvenAfterAPlayingReply) {
  ScriptedMciDevice mci;
  mci.AnswerOnce("status MP3Play mode", 0, "playing");
  mci.Answer("status MP3Play mode", 263);
  Mp3Music mp3(mci);
  EXPECT_TRUE(mp3.Mp3IsPlaying());
  EXPECT_FALSE(mp3.Mp3IsPlaying());
}

// The alias is closed here without any Mp3Start before it: Mp3Close sends both commands
// regardless.
TEST(Mp3Close, StopsThenClosesTheAlias) {
  ScriptedMciDevice mci;
  Mp3Music(mci).Mp3Close();
  EXPECT_THAT(mci.sent(), ElementsAre(Sent{"stop MP3Play", 0}, Sent{"close MP3Play", 0}));
}

}  // namespace
}  // namespace vantor::music
