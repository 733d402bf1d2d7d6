// Joining and splitting paths as text: a drive's root keeps its backslash.
#include "platform/path_text.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

TEST(FolderOfProgramFile, ADriveRootKeepsItsBackslash) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Tools\\vantor.scr", "C:\\Tools"},  {"C:\\vantor.scr", "C:\\"},
      {"\\\\?\\C:\\vantor.scr", "\\\\?\\C:\\"}, {"\\\\?\\C:\\Saver\\vantor.scr", "\\\\?\\C:\\Saver"},
      {"\\\\srv\\share\\vantor.scr", "\\\\srv\\share"}, {"D:/Saver/vantor.scr", "D:/Saver"},
      {"vantor.scr", ""},                       {"", ""},
      {"C:\\画面\\ヴァントール.scr", "C:\\画面"}};
  for (const auto& [path, folder] : cases) EXPECT_EQ(FolderOfProgramFile(path), folder) << path;
}

TEST(JoinPath, PutsExactlyOneBackslashBetween) {
  // A drive root as FolderOfProgramFile returns it already ends in a backslash and gets no second
  // one. An empty folder still gets one, giving \a.ini and not the bare name.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"C:\\Saver", "a.ini", "C:\\Saver\\a.ini"},
      {"C:\\", "a.ini", "C:\\a.ini"},
      {"C:\\Saver\\", "*", "C:\\Saver\\*"},
      {"", "a.ini", "\\a.ini"}};
  for (const auto& [folder, name, joined] : cases) EXPECT_EQ(JoinPath(folder, name), joined) << folder;
}

}  // namespace
}  // namespace vantor::platform
