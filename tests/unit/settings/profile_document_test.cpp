// The profile file's own rules: names, values, line ends, Shift_JIS trail bytes, and edits that keep foreign lines.
#include "settings/profile_document.h"

#include <gtest/gtest.h>

namespace vantor::settings {
namespace {

using namespace std::string_literals;

TEST(ProfileDocument, ReadsValuesAsTheProfileFunctionsReturnThem) {
  const ProfileDocument doc(
      "; comment=1\r\n"
      "top=outside\r\n"
      "[Other]\r\n"
      "key=other section\r\n"
      "  [section]  \r\n"
      "  Key  =   spaced value  \r\n"
      "quoted=\"a b\"\r\n"
      "single='x'\r\n"
      "half=\"open\r\n"
      "bare\r\n"
      "empty=\r\n"
      "nul=before\0after\r\n"
      "key=second of its name\r\n"
      "[Section]\r\n"
      "late=second section of the name\r\n"s);
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"key", "spaced value"},   // names ignore ASCII case and the blanks around them
      {"quoted", "a b"},         {"single", "x"},       {"half", "\"open"},
      {"bare", ""},              {"empty", ""},         {"nul", "before"},
      {"missing", std::nullopt}, {"top", std::nullopt}, {"; comment", std::nullopt},
      {"late", std::nullopt},  // only the first section of a name is read
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(doc.Get("Section", key), expected) << key;
  EXPECT_EQ(doc.Get("other", "key"), "other section");
  EXPECT_EQ(doc.Get("nowhere", "key"), std::nullopt);
}

TEST(ProfileDocument, EveryLineEndCounts) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    const ProfileDocument doc("[Section]" + end + "a=1" + end + "b=2");
    EXPECT_EQ(doc.Get("Section", "a"), "1");
    EXPECT_EQ(doc.Get("Section", "b"), "2");
  }
}

TEST(ProfileDocument, DoubleByteNamesAreNeverCaseFolded) {
  // 0x83 0x41 is katakana "ア"; its trail byte 'A' must not match 0x83 0x61 ("ャ").
  const ProfileDocument doc("[Section]\r\n\x83\x61=small\r\n\x83\x41=large\r\n"s);
  EXPECT_EQ(doc.Get("Section", "\x83\x41"), "large");
  // A "]" trail byte (0x81 0x5D) inside a section name does not close it early.
  const ProfileDocument bracket("[\x81\x5D]\r\nk=v\r\n");
  EXPECT_EQ(bracket.Get("\x81\x5D", "k"), "v");
}

TEST(ProfileDocument, SettingKeepsEveryOtherLineByteForByte) {
  ProfileDocument doc("; mine\n[Section]\nkeep = this \r\nold=1\r\n\r\n[Next]\nx=y");
  doc.SetAll("Section", {{"old", " 2"}});
  doc.SetAll("Section", {{"new", "3"}});
  doc.SetAll("Next", {{"z", "4"}});
  doc.SetAll("Added", {{"k", "v"}});
  EXPECT_EQ(doc.Bytes(),
            "; mine\n[Section]\nkeep = this \r\nold= 2\r\nnew=3\r\n\r\n[Next]\nx=y\r\nz=4\r\n[Added]\r\nk=v\r\n");
}

TEST(ProfileDocument, NewFileListsKeysInTheOrderTheyWereWritten) {
  ProfileDocument doc;
  doc.SetAll("Section", {{"b", " 1"}});
  doc.SetAll("Section", {{"a", "2"}});
  doc.SetAll("Section", {{"b", " 3"}});
  EXPECT_EQ(doc.Bytes(), "[Section]\r\nb= 3\r\na=2\r\n");
}

TEST(ProfileDocument, ARepeatedKeyIsReadAndReplacedAtItsFirstLine) {
  ProfileDocument doc("[Section]\r\nk=first\r\nk=second\r\n");
  EXPECT_EQ(doc.Get("Section", "k"), "first");
  doc.SetAll("Section", {{"k", "new"}});
  EXPECT_EQ(doc.Bytes(), "[Section]\r\nk=new\r\nk=second\r\n");
}

// Every byte value, NUL, CR and LF among them, around a section: reading finds the key, and
// setting it rewrites that one line and keeps every other byte where it was.
TEST(ProfileDocument, BinaryBytesRoundTrip) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  const std::string before = binary + "\r\n[Section]\r\n", after = "\r\n" + binary;
  ProfileDocument doc(before + "key=old" + after);
  EXPECT_EQ(doc.Get("Section", "key"), "old");
  doc.SetAll("Section", {{"key", "new"}});
  EXPECT_EQ(doc.Bytes(), before + "key=new" + after);
  EXPECT_EQ(ProfileDocument(doc.Bytes()).Get("Section", "key"), "new");

  ProfileDocument added(binary);
  added.SetAll("Section", {{"key", "v"}});
  ASSERT_GE(added.Bytes().size(), binary.size());
  EXPECT_EQ(added.Bytes().substr(0, binary.size()), binary);
  EXPECT_EQ(added.Get("Section", "key"), "v");
}

}  // namespace
}  // namespace vantor::settings

namespace vantor::settings {
namespace {

TEST(ProfileDocument, SettingSeveralKeysAtOnceEqualsSettingThemInTurn) {
  const std::vector<std::string> files = {"",
                                          "[Section]",
                                          "[Section]\r\nb=old\r\n\r\n\r\n[Next]\r\n",
                                          "x=1\n[Other]\ny=2",
                                          "[Section]\r\n  ; note\r\na = 1\rc\n[Section]\r\nb=2\r\n"};
  const std::vector<std::pair<std::string, std::string>> values = {{"a", " 1"}, {"B", "two"}, {"c", ""}};
  for (const std::string& file : files) {
    ProfileDocument together(file), inTurn(file);
    together.SetAll("Section", values);
    for (const auto& [key, value] : values) inTurn.SetAll("Section", {{key, value}});
    EXPECT_EQ(together.Bytes(), inTurn.Bytes()) << file;
    EXPECT_EQ(together.GetAll("section", {"A", "b", "c"}),
              (std::vector<std::optional<std::string>>{"1", "two", ""})) << file;
  }
}

}  // namespace
}  // namespace vantor::settings
