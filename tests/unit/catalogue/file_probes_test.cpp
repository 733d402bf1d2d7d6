// The file-system probes against a fake disk, and FolderOfPath's text rule.
#include "catalogue/file_probes.h"

#include <gtest/gtest.h>

#include "fakes/fake_file_system.h"

namespace vantor::catalogue {
namespace {

using testing_support::FakeFileSystem;

// Checks the two existence probes path by path against one small fake disk, and the text rule that
// cuts a path down to its folder. SetUp builds the disk afresh for each test, with a plain folder,
// a hidden folder, an ordinary file and a locked one. Each test then goes through a table of paths
// with the expected answers, and a failure prints its path.
class FileProbesTest : public testing::Test {
 protected:
  void SetUp() override {
    files.AddFolder("C:\\pics");
    files.AddFolder("C:\\pics\\hidden", true);
    files.AddFile("C:\\pics\\a.jpg", "x");
    files.AddFile("C:\\music\\locked.mp3");
    files.LockFile("C:\\music\\locked.mp3");
  }
  FakeFileSystem files;
};

TEST_F(FileProbesTest, FolderExists) {
  // A trailing backslash turns the answer both ways: the hidden folder is found with it and not
  // without, a.jpg without it and not with.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"C:\\pics", true},           {"C:\\pics\\", true},          {"C:\\pics\\a.jpg", true},  // files count too
      {"C:\\pics\\a.jpg\\", false}, {"C:\\nothing", false},        {"", false},
      {"C:\\pics\\hidden", false},  {"C:\\pics\\hidden\\", true},  {"C:\\pic*", false},
      {"C:\\pics\\?.jpg", false},   {"C:\\", true}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(FolderExists(files, path), expected) << path;
}

TEST_F(FileProbesTest, FileExists) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"C:\\pics\\a.jpg", true},   {"C:\\pics\\a.jpg\\", true},  {"C:\\pics", false},
      {"C:\\pics\\b.jpg", false},  {"C:\\music\\locked.mp3", false}, {"", false}, {"\\", false}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(FileExists(files, path), expected) << path;
}

TEST(FolderOfPath, TakesEverythingUpToTheLastColonOrBackslash) {
  // The cut drops a backslash but keeps a colon, so C:\song.mp3 and C:song.mp3 both give C:.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Music\\song.mp3", "C:\\Music"}, {"C:\\song.mp3", "C:"},  {"song.mp3", ""},
      {"C:song.mp3", "C:"},                 {"C:\\Music\\", "C:\\Music"}, {"\\\\srv\\share\\a.wav", "\\\\srv\\share"},
      {"", ""},                             {"音楽\\曲.mp3", "音楽"}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(FolderOfPath(path), expected) << path;
}

}  // namespace
}  // namespace vantor::catalogue
