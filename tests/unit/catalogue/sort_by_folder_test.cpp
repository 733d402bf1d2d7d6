// Sorting folder by folder against sorting whole paths: the walk's own lists of random trees with
// names that part around the backslash's byte, and the two cases that must be sorted whole.
#include "catalogue/sort_by_folder.h"

#include <gtest/gtest.h>

#include <random>

#include "catalogue/folder_scan.h"
#include "catalogue/sort_image_files.h"
#include "fakes/counting_event_pump.h"
#include "fakes/fake_file_system.h"
#include "unit/catalogue/reference_algorithms.h"

namespace vantor::catalogue {
namespace {

constexpr ImageKinds kAllKinds{1, 1, 1, 1};

PictureList ListOf(const std::vector<std::string>& paths) {
  PictureList list;
  list.ImageCount = static_cast<std::int16_t>(paths.size());
  list.ImageFiles.insert(list.ImageFiles.end(), paths.begin(), paths.end());
  return list;
}

TEST(SortImageFilesByFolder, ScanImagesSortsRandomTreesAsTheExchangeSortSortsTheirPaths) {
  // '[' and ']' lie either side of the backslash; the rest where UTF-16 and byte order part, and
  // the endings make names that are pictures, prefixes of pictures, and prefixes of folders.
  const std::vector<std::string> alphabet = {"a", "B", ".", "0", " ", "[", "]", "_", "\xE3\x81\x82", "\xEF\xBD\xB1",
                                             "\xEE\x80\x80", "\xF0\x9F\x98\x80", "\xED\x9E\xA3", "\xC3\xA9"};
  const std::vector<std::string> endings = {".jpg", ".GIF", "jpeg", ".txt", ""};
  std::mt19937 rng(13);
  for (int round = 0; round < 150; ++round) {
    testing_support::FakeFileSystem files;
    testing_support::CountingEventPump events;
    std::vector<std::string> folders{"C:\\p"};
    const int entries = 1 + static_cast<int>(rng() % 60);
    for (int i = 0; i < entries; ++i) {
      std::string name;
      for (int k = 1 + static_cast<int>(rng() % (round % 2 ? 3 : 8)); k > 0; --k) name += alphabet[rng() % alphabet.size()];
      if (round % 3 == 0) name = "DSC_2024-06-01_0" + name;  // keys alike in their first sixteen bytes
      const std::string path = folders[rng() % folders.size()] + "\\" + name;
      if (rng() % 4 == 0) {
        files.AddFolder(path);
        folders.push_back(path);
      } else {
        files.AddFile(path + endings[rng() % endings.size()]);
      }
    }
    std::vector<std::string> walked;
    std::int16_t count = 0;
    ASSERT_TRUE(ScanFolderForList("C:\\p\\", kAllKinds, {files, events}, walked, count, nullptr));
    walked.resize(static_cast<std::size_t>(count));
    PictureList expected = ListOf(walked);
    reference::ExchangeSortImageFiles(expected);
    PictureList scanned;
    ScanImages("C:\\p", kAllKinds, {files, events}, scanned);
    ASSERT_EQ(scanned.ImageCount, expected.ImageCount) << "round " << round;
    ASSERT_EQ(std::vector<std::string>(scanned.ImageFiles.begin(), scanned.ImageFiles.begin() + 1 + count),
              expected.ImageFiles)
        << "round " << round;
  }
}

struct WholeCase {
  const char* name;
  WalkedFolders folders;
  std::vector<std::string> paths;
  std::vector<std::uint32_t> pictureFolders;
};

void PrintTo(const WholeCase& c, std::ostream* out) { *out << c.name; }

class SortedWholeTest : public testing::TestWithParam<WholeCase> {};

TEST_P(SortedWholeTest, GivesTheWholePathsOrder) {
  const WholeCase& c = GetParam();
  PictureList byFolder = ListOf(c.paths), whole = ListOf(c.paths);
  SortImageFilesByFolder(byFolder, c.folders, c.pictureFolders);
  SortImageFiles(whole);
  EXPECT_EQ(byFolder.ImageFiles, whole.ImageFiles);
}

// Both lists part from a folder-by-folder order: "a\" (the folder) sorts before the name "a\b.jpg",
// and the two folders "a" would each be one block.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedWholeTest,
    testing::Values(WholeCase{"NameHoldingABackslash",
                              {{"C:\\p\\", "C:\\p\\a\\"}, {0, 0}},
                              {"C:\\p\\a\\c.jpg", "C:\\p\\a\\b.jpg"},
                              {1, 0}},
                    WholeCase{"TwoSubfoldersOfOneName",
                              {{"C:\\p\\", "C:\\p\\a\\", "C:\\p\\a\\"}, {0, 0, 0}},
                              {"C:\\p\\a\\y.jpg", "C:\\p\\a\\z.jpg", "C:\\p\\a\\x.jpg", "C:\\p\\a.jpg"},
                              {1, 1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantor::catalogue
