// The long-path form: taken on the whole text the system receives, counted in UTF-16 units.
#include "platform/system_path.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

// "C:\" and ASCII names up to exactly `length` characters.
std::string FolderOfLength(std::size_t length) { return "C:\\" + std::string(length - 3, 'd'); }

TEST(FolderListingPattern, APatternOfMaxPathOrMoreGetsTheLongForm) {
  struct Case {
    std::size_t folderLength;
    bool longForm;
  };
  // The pattern is the folder, "\" and "*": a 257-character folder gives 259, the most the plain form takes.
  for (const Case c : {Case{200, false}, Case{257, false}, Case{258, true}, Case{259, true}, Case{300, true}}) {
    const std::string folder = FolderOfLength(c.folderLength);
    const std::string pattern = FolderListingPattern(folder);
    EXPECT_EQ(pattern.starts_with("\\\\?\\"), c.longForm) << c.folderLength;
    EXPECT_EQ(pattern, (c.longForm ? "\\\\?\\" : "") + folder + "\\*") << c.folderLength;
  }
  // A folder given with its closing backslash gets no second one.
  EXPECT_EQ(FolderListingPattern(FolderOfLength(259) + "\\"), "\\\\?\\" + FolderOfLength(259) + "\\*");
}

TEST(SystemPath, LongFormFoldsSeparatorsAndKeepsUncShares) {
  const std::string tail(300, 'x');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\a", "C:\\a"},                                          // short: as it is
      {"C:\\a\\\\b/" + tail, "\\\\?\\C:\\a\\b\\" + tail},          // literal form: one "\" each
      {"\\\\srv\\share\\" + tail, "\\\\?\\UNC\\srv\\share\\" + tail},
      {"\\\\?\\C:\\" + tail, "\\\\?\\C:\\" + tail},                // already long: untouched
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(SystemPath(path), expected) << path.substr(0, 20);
}

TEST(SystemPath, CountsUtf16UnitsNotBytes) {
  // 250 kana are 750 UTF-8 bytes but 250 UTF-16 units: short. Characters beyond the BMP count two.
  std::string kana = "C:\\";
  for (int i = 0; i < 250; ++i) kana += "あ";
  EXPECT_EQ(Utf16Length(kana), 253u);
  EXPECT_EQ(SystemPath(kana), kana);
  std::string emoji = "C:\\";
  for (int i = 0; i < 129; ++i) emoji += "\xF0\x9F\x98\x80";  // U+1F600
  EXPECT_EQ(Utf16Length(emoji), 261u);
  EXPECT_TRUE(SystemPath(emoji).starts_with("\\\\?\\"));
}

TEST(SystemPath, ANewFolderHasALowerLimit) {
  const std::string folder = FolderOfLength(248);
  EXPECT_EQ(SystemPath(folder), folder);
  EXPECT_EQ(SystemPath(folder, kPlainNewFolderLimit), "\\\\?\\" + folder);
  EXPECT_EQ(SystemPath(FolderOfLength(247), kPlainNewFolderLimit), FolderOfLength(247));
}

}  // namespace
}  // namespace vantor::platform
