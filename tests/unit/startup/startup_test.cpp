/*
 * Runs RunStartup against a fake host that logs requests as strings, so the behaviour of a whole
 * mode can be compared as one ordered list. A table of command lines and picture counts drives
 * that comparison, and two further tests cover an already open window and the parent handle of the
 * preview. The remaining tests call the text parsing directly: mode letter, saver check, parent
 * number and the split after the program path. Each RunStartup call gets a fresh host, because the
 * log is never cleared.
 */
#include "startup/startup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "startup/command_line.h"

namespace vantor::startup {
namespace {

// Records every request start-up makes, in order.
class FakeStartupHost : public StartupHost {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> openCaptions;
  int imageCount = 3;
  // Starts at -1 because 0 is a real result: it is what a preview without a number passes on.
  std::int32_t previewParent = -1;

  // Logs before it answers, so a search that finds a window appears in the list too.
  bool TopLevelWindowExists(const std::string& caption) override {
    calls.push_back("find " + caption);
    for (const auto& c : openCaptions)
      if (c == caption) return true;
    return false;
  }
  void LoadSettings() override { calls.push_back("load"); }
  // Not logged, so the expected lists say nothing about when or how often the count is asked for.
  int ImageCount() override { return imageCount; }
  void SizeImageSequenceAndBuildOrder() override { calls.push_back("order"); }
  // The second string is dropped; a change to it would not fail these tests.
  void ShowMessage(const std::string& text, const std::string&) override { calls.push_back("message " + text); }
  void HideCursor() override { calls.push_back("hide cursor"); }
  void ShowSettingsWindowModal() override { calls.push_back("settings window"); }
  void LoadSaverWindow() override { calls.push_back("saver window"); }
  void FinishImageOrder() override { calls.push_back("finish order"); }
  void BuildPreview(std::int32_t parent) override {
    previewParent = parent;
    calls.push_back("preview");
  }
};

const std::string kFindSaver = std::string("find ") + kSaverCaption;
const std::string kFindSettings = std::string("find ") + kSettingsCaption;

struct DispatchCase {
  std::string arguments;
  int imageCount;
  std::vector<std::string> expectedCalls;  // after the two searches
  StartupOutcome outcome;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DispatchCase; without it a failing case would print as raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << "'" << c.arguments << "' with " << c.imageCount << " pictures"; }

class DispatchTest : public testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTest, LeadsToTheExpectedRequests) {
  const DispatchCase& c = GetParam();
  FakeStartupHost host;
  host.imageCount = c.imageCount;
  const StartupResult result = RunStartup(c.arguments, host);
  // Both searches come first in every mode, the preview included, so the table leaves them out.
  std::vector<std::string> expected = {kFindSaver, kFindSettings};
  expected.insert(expected.end(), c.expectedCalls.begin(), c.expectedCalls.end());
  EXPECT_EQ(host.calls, expected) << "arguments: '" << c.arguments << "'";
  EXPECT_EQ(result.outcome, c.outcome);
}

const std::string kMessage = std::string("message ") + kNoPicturesMessage;
using O = StartupOutcome;

// An empty picture list matters only where the saver would run: "/s" with 0 stops at the message,
// while "/c:1234" with 0 still opens the settings. Empty arguments run the saver like "/s" but
// leave the cursor visible, and "/p" goes straight to the preview without loading.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DispatchTest,
    testing::Values(
        DispatchCase{"/s", 3, {"load", "order", "hide cursor", "saver window", "finish order"}, O::RunWindows},
        DispatchCase{"/S", 3, {"load", "order", "hide cursor", "saver window", "finish order"}, O::RunWindows},
        DispatchCase{"-s", 3, {"load", "order", "hide cursor", "saver window", "finish order"}, O::RunWindows},
        DispatchCase{"", 3, {"load", "order", "saver window", "finish order"}, O::RunWindows},
        DispatchCase{"/s", 0, {"load", kMessage}, O::End},
        DispatchCase{"", 0, {"load", kMessage}, O::End},
        DispatchCase{"s", 3, {"load"}, O::End},
        DispatchCase{"/a", 3, {"load"}, O::End},
        DispatchCase{"/a 1234", 0, {"load"}, O::End},
        DispatchCase{"/c", 3, {"load", "settings window"}, O::End},
        DispatchCase{"/c:1234", 0, {"load", "settings window"}, O::End},
        DispatchCase{"/C", 0, {"load", "settings window"}, O::End},
        DispatchCase{"/x", 3, {"load"}, O::End},
        DispatchCase{"/sx", 3, {"load", "order", "hide cursor", "saver window", "finish order"}, O::RunWindows},
        DispatchCase{"/p 1234", 3, {"preview"}, O::RunWindows},
        DispatchCase{"/P", 3, {"preview"}, O::RunWindows}),
    [](const testing::TestParamInfo<DispatchCase>& info) {
      // Readable names: the command line's letters and digits, the picture count, the index.
      std::string name = "args_";
      for (char ch : info.param.arguments)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      // The index keeps names unique, as GoogleTest requires: "/s" and "-s" both reduce to "s",
      // giving args_s_pictures3_0 and args_s_pictures3_2.
      return name + "_pictures" + std::to_string(info.param.imageCount) + "_" + std::to_string(info.index);
    });

TEST(StartupTest, AnOpenSaverOrSettingsWindowEndsEveryModeSilently) {
  for (const char* open : {kSaverCaption, kSettingsCaption}) {
    for (const char* args : {"/s", "", "/c", "/a", "/p 10", "s"}) {
      FakeStartupHost host;
      host.openCaptions = {open};
      const StartupResult result = RunStartup(args, host);
      // The settings search is expected even when the saver window was already found, and nothing
      // may follow, not even "load".
      EXPECT_EQ(host.calls, (std::vector<std::string>{kFindSaver, kFindSettings})) << open << " / " << args;
      EXPECT_EQ(result.outcome, StartupOutcome::End);
    }
  }
}

TEST(StartupTest, PreviewPassesTheHandleAndReadsNoSettings) {
  FakeStartupHost host;
  RunStartup("/p 1234", host);
  EXPECT_EQ(host.previewParent, 1234);
  FakeStartupHost noNumber;
  RunStartup("/p", noNumber);
  // 0 instead of the initial -1 shows that the preview was still requested without a number.
  EXPECT_EQ(noNumber.previewParent, 0);
}

TEST(CommandLineTest, RunModeIsTheSecondCharacterUpperCased) {
  EXPECT_EQ(RunModeOf("/s"), "S");
  EXPECT_EQ(RunModeOf("-p 5"), "P");
  EXPECT_EQ(RunModeOf("s"), "");
  EXPECT_EQ(RunModeOf(""), "");
  EXPECT_EQ(RunModeOf("/ｓ"), "ｓ");  // a full-width letter is another mode, not S
  EXPECT_EQ(RunModeOf("あs"), "S");   // the first character may be anything, also multi-byte
}

TEST(CommandLineTest, SaverCommandLines) {
  for (const char* args : {"/s", "-S", "/s extra", ""}) EXPECT_TRUE(IsSaverCommandLine(args)) << args;
  // "s" and "" both have an empty mode, yet only "" counts as a saver line, so the mode alone
  // cannot decide this. A single space is not treated as empty.
  for (const char* args : {"s", " ", "/c", "/p 5", "/a", "/x"}) EXPECT_FALSE(IsSaverCommandLine(args)) << args;
}

// Reading starts after three characters, so "/p1234" loses its 1 and gives 234. Fractions round
// with halves to even (12.5 to 12, 13.5 to 14), 4294967295 wraps to -1 as a 32-bit handle, and a
// number too large for 32 bits gives 0.
TEST(CommandLineTest, ParentWindowReadsTheLeadingNumber) {
  struct Case { const char* args; std::int32_t expected; };
  for (const Case& c : std::initializer_list<Case>{
           {"/p 1234", 1234}, {"/p    77abc", 77}, {"/p", 0}, {"/p ", 0}, {"/p abc", 0},
           {"/p 12.5", 12}, {"/p 13.5", 14}, {"/p -3", -3}, {"/p 1e3", 1000},
           {"/p 4294967295", -1}, {"/p 99999999999", 0}, {"/p1234", 234}}) {
    EXPECT_EQ(ParentWindowOf(c.args), c.expected) << c.args;
  }
}

// A quoted path ends at its closing quote and may contain spaces; an unquoted one ends at the
// first space. Spaces before the arguments are dropped.
TEST(CommandLineTest, ArgumentsFollowTheProgramPath) {
  EXPECT_EQ(ArgumentsOfCommandLine("\"C:\\Program Files\\vantor.scr\" /s"), "/s");
  EXPECT_EQ(ArgumentsOfCommandLine("C:\\WINDOWS\\vantor.scr /p 1234"), "/p 1234");
  EXPECT_EQ(ArgumentsOfCommandLine("vantor.scr"), "");
  EXPECT_EQ(ArgumentsOfCommandLine("\"vantor.scr\""), "");
  EXPECT_EQ(ArgumentsOfCommandLine("vantor.scr   /c:99"), "/c:99");
}

}  // namespace
}  // namespace vantor::startup
