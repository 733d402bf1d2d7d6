// Audio CD polling against a scripted CD device: what each step sends for the disc's state and
// BgmRepeat, and which failures end the polling.
#include "music/cd_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/scripted_mci_device.h"

namespace vantor::music {
namespace {

using fakes::ScriptedMciDevice;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Sent = ScriptedMciDevice::Sent;

// Each entry pairs a command with the size of its reply buffer. The mode query uses 255 where the
// other two use 512, and comparing whole entries pins that difference.
const Sent kCurrent{"status cdaudio current track", 512};
const Sent kTracks{"status cdaudio number of tracks", 512};
const Sent kMode{"status cdaudio mode", 255};

// The device is declared before the CdAudio that is built on it, so it also outlives it.
class CdStepTest : public ::testing::Test {
 protected:
  // A disc of eight tracks in the drive, on `track`, in `mode`.
  void Disc(const std::string& track, const std::string& mode) {
    // A later Answer for the same command replaces this one, so tests call Disc first and then
    // script the one reply they want to go wrong.
    mci.Answer("status cdaudio current track", 0, track);
    mci.Answer("status cdaudio number of tracks", 0, "8");
    mci.Answer("status cdaudio mode", 0, mode);
    // Track 3 gets 03:00:00:00. The single leading zero gives two digits only for tracks 1 to 9,
    // which a disc of eight stays within.
    for (int t = 1; t <= 8; ++t)
      mci.Answer("status cdaudio position track " + std::to_string(t), 0, "0" + std::to_string(t) + ":00:00:00");
  }

  ScriptedMciDevice mci;
  CdAudio cd{mci};
};

// A size of 0 means the command is sent without a reply buffer. The order matters too: the device
// is opened before its time format is set, and stopped before it is closed.
TEST_F(CdStepTest, OpenAndCloseSendTheirPairs) {
  cd.CdOpen();
  cd.CdClose();
  EXPECT_THAT(mci.sent(), ElementsAre(Sent{"open cdaudio", 0}, Sent{"set cdaudio time format tmsf", 0},
                                      Sent{"stop cdaudio", 0}, Sent{"close cdaudio", 0}));
}

struct StepCase {
  const char* name;
  std::int16_t bgm_repeat;
  const char* track;
  const char* mode;
  std::vector<Sent> after_mode;  // what the step sends after the three status queries
};

class CdStepByDisc : public CdStepTest, public ::testing::WithParamInterface<StepCase> {};

// The three status queries come first whatever the disc is doing, so a case lists only what
// follows them. Polling must still be on after each of these steps.
TEST_P(CdStepByDisc, SendsThePlayTheDiscNeeds) {
  const StepCase& c = GetParam();
  Disc(c.track, c.mode);
  cd.CdStep(c.bgm_repeat);
  std::vector<Sent> expected{kCurrent, kTracks, kMode};
  expected.insert(expected.end(), c.after_mode.begin(), c.after_mode.end());
  EXPECT_THAT(mci.sent(), ElementsAreArray(expected));
  EXPECT_TRUE(cd.CdPolling());
}

const Sent kPositionOf3{"status cdaudio position track 3", 512};
const Sent kPlayFrom3{"play cdaudio from 03:00:00:00", 512};

// With BgmRepeat 0 only a stopped disc is started again; a paused one is left alone. With 3,
// playing continues only if the disc is both playing and on track 3. The reply with a leading
// blank still counts as 3, while x matches no track and so leads to a new play from 03:00:00:00.
INSTANTIATE_TEST_SUITE_P(
    Discs, CdStepByDisc,
    ::testing::Values(StepCase{"WholeDiscStopped", 0, "1", "stopped", {Sent{"play cdaudio", 512}}},
                      StepCase{"WholeDiscPlaying", 0, "4", "playing", {}},
                      StepCase{"WholeDiscPaused", 0, "4", "paused", {}},
                      StepCase{"TrackOnAnotherTrack", 3, "5", "playing", {kPositionOf3, kPlayFrom3}},
                      StepCase{"TrackPlayingIt", 3, "3", "playing", {}},
                      StepCase{"TrackStoppedOnIt", 3, "3", "stopped", {kPositionOf3, kPlayFrom3}},
                      StepCase{"TrackReplyWithBlanks", 3, " 3", "playing", {}},
                      StepCase{"TrackReplyNotANumber", 3, "x", "playing", {kPositionOf3, kPlayFrom3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Error 263 replaces the stopped answer from Disc, which would have led to a play. Unlike a
// failure of the two track queries, this one leaves polling on.
TEST_F(CdStepTest, AFailedModeQueryIsNotTakenForStopped) {
  Disc("1", "stopped");
  mci.Answer("status cdaudio mode", 263);
  cd.CdStep(0);
  EXPECT_THAT(mci.sent(), ElementsAre(kCurrent, kTracks, kMode));
  EXPECT_TRUE(cd.CdPolling());
}

// The failed position query comes back as the text Error:277 and goes into the play command as if
// it were a position. Two ticks show that the same commands are sent again and that polling does
// not end.
TEST_F(CdStepTest, ATrackTheDiscLacksFailsEveryStepButPollingGoesOn) {
  Disc("1", "stopped");
  mci.Answer("status cdaudio position track 12", 277);
  for (int tick = 0; tick < 2; ++tick) {
    mci.ClearLog();
    cd.CdStep(12);
    EXPECT_THAT(mci.sent(), ElementsAre(kCurrent, kTracks, kMode, Sent{"status cdaudio position track 12", 512},
                                        Sent{"play cdaudio from Error:277", 512}));
    EXPECT_TRUE(cd.CdPolling());
  }
}

struct StopCase {
  const char* name;
  const char* query;  // the query that answers badly
  std::int32_t error;
  const char* reply;
};

class CdStepEnds : public CdStepTest, public ::testing::WithParamInterface<StopCase> {};

// The disc is scripted as stopped, so a step that carried on would end with a play command. The
// bad query being the last one sent proves that it broke off there.
TEST_P(CdStepEnds, PollingAndSendsNothingMore) {
  const StopCase& c = GetParam();
  Disc("1", "stopped");
  mci.Answer(c.query, c.error, c.reply);
  cd.CdStep(0);
  EXPECT_FALSE(cd.CdPolling());
  EXPECT_EQ(mci.Commands().back(), c.query);
}

// A reply can end polling even with error code 0: err in any letter case, anywhere in the text, is
// enough, as in xeRRy.
INSTANTIATE_TEST_SUITE_P(
    Failures, CdStepEnds,
    ::testing::Values(StopCase{"NoDisc", "status cdaudio current track", 263, ""},
                      StopCase{"ErrUpper", "status cdaudio current track", 0, "ERROR"},
                      StopCase{"ErrLower", "status cdaudio current track", 0, "drive err"},
                      StopCase{"ErrMixed", "status cdaudio current track", 0, "xeRRy"},
                      StopCase{"TracksFail", "status cdaudio number of tracks", 263, ""},
                      StopCase{"TracksErr", "status cdaudio number of tracks", 0, "err"}),
    [](const auto& info) { return std::string(info.param.name); });

// An exception from the mode query ends polling, whereas an error code from the same query does
// not.
TEST_F(CdStepTest, AFailureInsideTheStepEndsPollingInsteadOfEscaping) {
  Disc("1", "stopped");
  mci.ThrowOn("status cdaudio mode");
  EXPECT_NO_THROW(cd.CdStep(0));
  EXPECT_FALSE(cd.CdPolling());
}

// The 263 is given once and then the answer from Disc applies again. CdStep itself therefore
// recovers on the next call; keeping polling off for good is left to BackgroundMusic, which stops
// calling it.
TEST_F(CdStepTest, EachStepStartsWithPollingOn) {
  Disc("1", "playing");
  mci.AnswerOnce("status cdaudio current track", 263);
  cd.CdStep(0);
  EXPECT_FALSE(cd.CdPolling());
  cd.CdStep(0);
  EXPECT_TRUE(cd.CdPolling());
}

}  // namespace
}  // namespace vantor::music
