// The MCI command layer: texts for replies and errors, the buffer sizes, and the play command.
#include "music/mci_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/scripted_mci_device.h"
#include "unit/case_name.h"

namespace vantor::music {
namespace {

using fakes::ScriptedMciDevice;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using Sent = ScriptedMciDevice::Sent;

// The old text must be overwritten, so a caller never takes an earlier reply for this one. The
// result is -1 and the device is not called.
TEST(MciSend, AnEmptyCommandSendsNothing) {
  ScriptedMciDevice mci;
  std::string text = "old";
  EXPECT_EQ(MciSend(mci, "", text), -1);
  EXPECT_EQ(text, "コマンド文字列が指定されていません");
  EXPECT_THAT(mci.sent(), IsEmpty());
}

// No error text may be asked for on success, since the same string carries either the reply or the
// description.
TEST(MciSend, SuccessGivesTheReplyFromA512Buffer) {
  ScriptedMciDevice mci;
  mci.Answer("status cdaudio mode", 0, "playing");
  std::string text;
  EXPECT_EQ(MciSend(mci, "status cdaudio mode", text), 0);
  EXPECT_EQ(text, "playing");
  EXPECT_THAT(mci.sent(), ElementsAre(Sent{"status cdaudio mode", 512}));
  EXPECT_THAT(mci.error_string_calls(), IsEmpty());
}

// The description is fetched with the code the command returned, 275, and takes the place of the
// reply in the text.
TEST(MciSend, FailureGivesTheSystemsDescriptionFromA256Buffer) {
  ScriptedMciDevice mci;
  mci.Answer("open cdaudio", 275);
  std::string text;
  EXPECT_EQ(MciSend(mci, "open cdaudio", text), 275);
  EXPECT_EQ(text, "description 275");
  EXPECT_THAT(mci.error_string_calls(), ElementsAre(Pair(275, 256)));
}

// Even when the description can't be had, the code 275 is still returned, so callers can go by the
// number alone.
TEST(MciSend, FailureWithoutADescriptionGivesTheFixedText) {
  ScriptedMciDevice mci;
  mci.Answer("open cdaudio", 275);
  mci.FailErrorString();
  std::string text;
  EXPECT_EQ(MciSend(mci, "open cdaudio", text), 275);
  EXPECT_EQ(text, "Error (文字列が取れません)");
}

// The result is one string for both outcomes: 263 becomes Error:263, and the -1 of an empty
// command becomes Error:-1. A caller has to look at the text to tell a failure from a reply.
TEST(MciQuery, GivesTheReplyOrTheCodeBehindError) {
  ScriptedMciDevice mci;
  mci.Answer("status cdaudio current track", 0, "4");
  mci.Answer("status cdaudio number of tracks", 263);
  EXPECT_EQ(MciQuery(mci, "status cdaudio current track"), "4");
  EXPECT_EQ(MciQuery(mci, "status cdaudio number of tracks"), "Error:263");
  EXPECT_EQ(MciQuery(mci, ""), "Error:-1");
}

struct PlayCase {
  const char* from;
  const char* to;
  const char* command;
};

class CdPlayTest : public ::testing::TestWithParam<PlayCase> {};

// The scripted 277 has to come back as the result, which shows that CdPlay passes the device's
// code on instead of turning it into text.
TEST_P(CdPlayTest, LeavesOutEmptyPositions) {
  ScriptedMciDevice mci;
  mci.Answer(GetParam().command, 277);
  EXPECT_EQ(CdPlay(mci, "cdaudio", GetParam().from, GetParam().to), 277);
  EXPECT_THAT(mci.sent(), ElementsAre(Sent{GetParam().command, 512}));
}

// An empty position drops its keyword as well, so no from or to is left without a value; each is
// dropped independently of the other.
INSTANTIATE_TEST_SUITE_P(Positions, CdPlayTest,
                         ::testing::Values(PlayCase{"", "", "play cdaudio"},
                                           PlayCase{"03:00:00:00", "", "play cdaudio from 03:00:00:00"},
                                           PlayCase{"", "04", "play cdaudio to 04"},
                                           PlayCase{"2", "3", "play cdaudio from 2 to 3"}),
                         [](const auto& info) { return testing_names::CaseName(info.param.command); });

}  // namespace
}  // namespace vantor::music
