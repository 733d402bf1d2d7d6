// Sorting folder by folder against sorting whole paths: the walk's own lists of random trees with
// names that part around the backslash's byte, and the walks it must leave to the whole sort.
#include "catalogue/sort_by_folder.h"

#include <gtest/gtest.h>

#include <random>

#include "catalogue/folder_scan.h"
#include "fakes/counting_event_pump.h"
#include "fakes/fake_file_system.h"
#include "unit/catalogue/reference_algorithms.h"

namespace vantor::catalogue {
namespace {

constexpr ImageKinds kAllKinds{1, 1, 1, 1};

PictureList ListOf(const std::vector<std::string>& paths) {
  PictureList list;
  list.ImageCount = static_cast<std::int32_t>(paths.size());
  for (const std::string& path : paths) list.ImageFiles.push_back(path);
  return list;
}

TEST(SortedByFolder, ScanImagesSortsRandomTreesAsTheExchangeSortSortsTheirPaths) {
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
    PackedPaths walked;
    std::int32_t count = 0;
    ASSERT_TRUE(ScanFolderForList("C:\\p\\", kAllKinds, {files, events}, walked, count, nullptr));
    PictureList expected = ListOf(std::vector<std::string>(walked.begin(), walked.begin() + count));
    reference::ExchangeSortImageFiles(expected);
    PictureList scanned;
    ScanImages("C:\\p", kAllKinds, {files, events}, scanned);
    ASSERT_EQ(scanned.ImageCount, expected.ImageCount) << "round " << round;
    ASSERT_EQ(std::vector<std::string>(scanned.ImageFiles.begin(), scanned.ImageFiles.begin() + 1 + count),
              std::vector<std::string>(expected.ImageFiles.begin(), expected.ImageFiles.end()))
        << "round " << round;
  }
}

// A walk told to the order by hand: the top folder lists "a" twice (as two folders, which no
// disk gives but a listing could) or "a" once beside a name holding a backslash.
struct HandWalk {
  PictureList list;
  SortedByFolder order;
  void Picture(std::uint32_t entry, const std::string& path) {
    order.AddPicture(entry, static_cast<std::uint32_t>(list.ImageCount++));
    list.ImageFiles.push_back(path);
  }
};

platform::FolderListing ListingOf(const std::vector<std::pair<std::string, bool>>& entries) {
  platform::FolderListing listing;
  for (const auto& [name, isFolder] : entries) listing.Add(name, isFolder, false, false);
  return listing;
}

TEST(SortedByFolder, RefusesWhatItCannotStandForAndLeavesTheListAlone) {
  const platform::FolderListing inA = ListingOf({{"y.jpg", false}, {"z.jpg", false}}), inB = ListingOf({{"x.jpg", false}});
  for (const bool twice : {false, true}) {
    HandWalk walk;
    const platform::FolderListing top =
        twice ? ListingOf({{"a", true}, {"a", true}, {"a.jpg", false}}) : ListingOf({{"a", true}, {"b", true}, {"a.jpg", false}});
    walk.order.EnterTop();
    walk.order.EnterSubfolder(0, 1);
    walk.Picture(1, "C:\\p\\a\\z.jpg");
    walk.Picture(0, "C:\\p\\a\\y.jpg");
    walk.order.Leave(1, inA);
    walk.order.EnterSubfolder(1, 2);
    walk.Picture(0, twice ? "C:\\p\\a\\x.jpg" : "C:\\p\\b\\x.jpg");
    walk.order.Leave(2, inB);
    walk.Picture(2, "C:\\p\\a.jpg");
    const std::vector<std::string> walked(walk.list.ImageFiles.begin(), walk.list.ImageFiles.end());
    EXPECT_FALSE(SortedByFolder(walk.order).Sort(walk.list)) << "before the top was left, twice " << twice;
    walk.order.Leave(0, top);
    if (twice) {
      EXPECT_FALSE(walk.order.Sort(walk.list));
      EXPECT_EQ(walk.list.ImageFiles, walked);
    } else {
      ASSERT_TRUE(walk.order.Sort(walk.list));
      EXPECT_EQ(walk.list.ImageFiles, (std::vector<std::string>{"", "C:\\p\\a.jpg", "C:\\p\\a\\y.jpg",
                                                              "C:\\p\\a\\z.jpg", "C:\\p\\b\\x.jpg"}));
    }
  }
  HandWalk walk;
  walk.order.EnterTop();
  walk.Picture(0, "C:\\p\\a\\b.jpg");
  walk.order.EnterSubfolder(1, 1);
  walk.Picture(0, "C:\\p\\a\\c.jpg");
  walk.order.Leave(1, ListingOf({{"c.jpg", false}}));
  walk.order.Leave(0, ListingOf({{"a\\b.jpg", false}, {"a", true}}));
  EXPECT_FALSE(walk.order.Sort(walk.list)) << "a name holding a backslash";
}

}  // namespace
}  // namespace vantor::catalogue
