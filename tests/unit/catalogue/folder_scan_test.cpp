// The picture walk on a fake disk: acceptance, hidden entries, depth, links, limits, event pumping, the list twin.
#include "catalogue/folder_scan.h"

#include <gtest/gtest.h>

#include "catalogue/sort_image_files.h"
#include "fakes/counting_event_pump.h"
#include "fakes/fake_file_system.h"
#include "unit/case_name.h"

namespace vantor::catalogue {
namespace {

using testing_support::CountingEventPump;
using testing_support::FakeFileSystem;

// Runs the picture walk over fake disks and compares the paths it finds, mostly as sorted lists. A
// test first fills files, then calls Scan, which starts a fresh list and walks through services,
// the pair made of the fake disk and the event counter. Tests of the list twin call
// ScanFolderForList directly, with their own list, count and callback. What the fakes record, such
// as listed folders, identity queries and pumps, shows how the walk went about its work.
constexpr ImageKinds kAllKinds{1, 1, 1, 1};

class FolderScanTest : public testing::Test {
 protected:
  // Entry 0 of ImageFiles is a placeholder, so pictures 1 to ImageCount are copied out and the
  // result starts at 0. With no picture both ends of the range meet just past entry 0.
  std::vector<std::string> Scan(const std::string& folder, ImageKinds kinds = kAllKinds) {
    pictures = PictureList{};
    ScanImages(folder, kinds, services, pictures);
    return {pictures.ImageFiles.begin() + 1, pictures.ImageFiles.begin() + 1 + pictures.ImageCount};
  }

  FakeFileSystem files;
  CountingEventPump events;
  // Refers to the two fakes above, so what a test adds to files later is on the disk the walk
  // sees.
  WalkServices services{files, events};
  PictureList pictures;
};

TEST_F(FolderScanTest, AcceptsTheEnabledKindsByTheirLastCharacters) {
  for (const char* name : {"a.JPG", "b.jpeg", "c.gif", "d.txt", "e.Bmp", "f.wmf", "xjpg", "jpg", "g.jpe", "h.bmp.txt"})
    files.AddFile(std::string("C:\\p\\") + name);
  // No dot is needed: the bare names jpg and xjpg pass on their last characters. The end alone
  // decides, so h.bmp.txt fails, and so does g.jpe. Case does not matter.
  EXPECT_EQ(Scan("C:\\p"), (std::vector<std::string>{"C:\\p\\a.JPG", "C:\\p\\b.jpeg", "C:\\p\\c.gif", "C:\\p\\e.Bmp",
                                                     "C:\\p\\f.wmf", "C:\\p\\jpg", "C:\\p\\xjpg"}));
}

struct KindCase {
  ImageKinds kinds;
  std::vector<std::string> expected;
};

class KindTest : public FolderScanTest, public testing::WithParamInterface<KindCase> {};

// The cases show the flags in the order bmp, gif, jpg with jpeg, wmf. A first flag of 2 or -1
// leaves e.bmp out just as 0 does, so a plain test for non-zero would fail here.
TEST_P(KindTest, OnlyAFlagOfExactlyOneCounts) {
  for (const char* name : {"a.JPG", "b.jpeg", "c.gif", "d.txt", "e.bmp", "f.wmf"}) files.AddFile(std::string("C:\\p\\") + name);
  std::vector<std::string> expected;
  for (const auto& name : GetParam().expected) expected.push_back("C:\\p\\" + name);
  EXPECT_EQ(Scan("C:\\p", GetParam().kinds), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
                         testing::Values(KindCase{{1, 1, 0, 1}, {"c.gif", "e.bmp", "f.wmf"}},
                                         KindCase{{2, 1, 1, 1}, {"a.JPG", "b.jpeg", "c.gif", "f.wmf"}},
                                         KindCase{{0, 0, 1, 0}, {"a.JPG", "b.jpeg"}},
                                         KindCase{{-1, 0, 0, 1}, {"f.wmf"}}, KindCase{{0, 0, 0, 0}, {}}),
                         [](const auto& info) {
                           std::string name = "kinds";
                           // Test names may hold letters, digits and underscores, so a flag such
                           // as -1 has to be turned into a word-like form first.
                           for (auto flag : info.param.kinds) name += "_" + testing_names::NumberName(flag);
                           return name;
                         });

TEST_F(FolderScanTest, FindsEveryDepthSkipsHiddenAndSystemEntriesAndSorts) {
  files.AddFile("C:\\p\\z.jpg");
  files.AddFile("C:\\p\\one\\two\\three\\deep.gif");
  files.AddFile("C:\\p\\hidden.jpg", "", true);
  files.AddFolder("C:\\p\\secret", true);
  // This file is not hidden itself; it is left out because the walk does not go into its hidden
  // folder.
  files.AddFile("C:\\p\\secret\\inside.jpg");
  files.AddFile("C:\\p\\B.jpg");
  EXPECT_EQ(Scan("C:\\p"),
            (std::vector<std::string>{"C:\\p\\B.jpg", "C:\\p\\one\\two\\three\\deep.gif", "C:\\p\\z.jpg"}));
}

TEST_F(FolderScanTest, ADriveRootGetsOneMoreBackslash) {
  files.AddFile("C:\\a.jpg");
  files.AddFile("C:\\sub\\b.jpg");
  EXPECT_EQ(Scan("C:\\"), (std::vector<std::string>{"C:\\\\a.jpg", "C:\\\\sub\\b.jpg"}));
}

TEST_F(FolderScanTest, EmptyFolderTextDoesNothingAndNoPictureLeavesZero) {
  // The 4 is a marker: it must still be there after the call, which shows that an empty folder
  // text returns before the list is reset.
  pictures.ImageCount = 4;
  ScanImages("", kAllKinds, services, pictures);
  EXPECT_EQ(pictures.ImageCount, 4);
  EXPECT_TRUE(files.listedFolders.empty());
  files.AddFile("C:\\p\\a.txt");
  EXPECT_TRUE(Scan("C:\\p").empty());
  EXPECT_TRUE(Scan("C:\\missing").empty());
}

TEST_F(FolderScanTest, PumpsAfterEachFilesPathEachAcceptedFileAndEachEntry) {
  files.AddFile("C:\\p\\a.txt");   // path + next entry: 2
  files.AddFile("C:\\p\\b.jpg");   // path + accepted + next entry: 3
  files.AddFolder("C:\\p\\sub");  // next entry after the subfolder: 1
  files.AddFile("C:\\p\\sub\\c.gif");  // 3
  std::vector<int> countAtEachPicture;
  PackedPaths list;
  std::int32_t count = 0;
  // Traced: a.txt pumps twice, the path of b.jpg makes 3 and it is shown, then two more make 5.
  // The path of c.gif makes 6 and it is shown, two more make 8, and the step past the subfolder
  // makes 9.
  ScanFolderForList("C:\\p\\", kAllKinds, services, list, count,
                    [&](int) { countAtEachPicture.push_back(events.count); });
  EXPECT_EQ(events.count, 9);
  EXPECT_EQ(countAtEachPicture, (std::vector<int>{3, 6}));  // shown before its own pump
}

TEST_F(FolderScanTest, WalkOnlyEntersAFolderOnceWhateverLinksLeadToIt) {
  files.AddFile("C:\\p\\a.jpg");
  files.AddFolderLink("C:\\p\\loop", "C:\\p");            // a junction back to the top
  files.AddFile("C:\\cloud\\c.jpg");
  files.AddFolderLink("C:\\p\\synced", "C:\\cloud");      // a link elsewhere is walked
  files.AddFolderLink("C:\\p\\synced again", "C:\\cloud");  // but only once
  // The picture behind the link is listed under the link's path, C:\p\synced, and not under
  // C:\cloud where it lies.
  EXPECT_EQ(Scan("C:\\p"), (std::vector<std::string>{"C:\\p\\a.jpg", "C:\\p\\synced\\c.jpg"}));
}

TEST_F(FolderScanTest, ALinkToAFolderWalkedBeforeTheFirstLinkIsNotWalkedAgain) {
  files.AddFile("C:\\p\\a\\x.jpg");
  files.AddFile("C:\\p\\b\\y.jpg");
  // The first link turns up after a is finished, so the walk must also recognise plain folders it
  // passed before it had any reason to ask for identities.
  files.AddFolderLink("C:\\p\\b\\back", "C:\\p\\a");  // met only after a was walked
  files.AddFolderLink("C:\\p\\c", "C:\\p\\b");
  EXPECT_EQ(Scan("C:\\p"), (std::vector<std::string>{"C:\\p\\a\\x.jpg", "C:\\p\\b\\y.jpg"}));
}

// Identities are asked for once a link is met and not before. Asking for each folder on the way
// would pass the link tests but fail this one.
TEST_F(FolderScanTest, ATreeWithoutLinksAsksNoFolderItsIdentity) {
  files.AddFile("C:\\p\\a\\x.jpg");
  files.AddFile("C:\\p\\b\\c\\y.jpg");
  EXPECT_EQ(Scan("C:\\p").size(), 2u);
  EXPECT_TRUE(files.identityQueries.empty()) << files.identityQueries.size();
}

TEST_F(FolderScanTest, ALoopWithoutIdentityEndsWhenTheListingFails) {
  files.AddFile("C:\\p\\a.jpg");
  files.AddFolderLink("C:\\p\\loop", "C:\\p");
  files.identitiesUnavailable = true;
  // The top and two rounds of the loop list a.jpg once each. The third round cannot be listed,
  // counts as empty and so ends the descent.
  files.FailListing("C:\\p\\loop\\loop\\loop\\");  // as a path grown too long would
  EXPECT_EQ(Scan("C:\\p").size(), 3u);  // a.jpg through p, p\loop and p\loop\loop
}

TEST_F(FolderScanTest, AFolderThatCannotBeListedCountsAsEmpty) {
  files.AddFile("C:\\p\\locked\\x.jpg");
  files.AddFile("C:\\p\\y.jpg");
  files.FailListing("C:\\p\\locked\\");
  EXPECT_EQ(Scan("C:\\p"), (std::vector<std::string>{"C:\\p\\y.jpg"}));
}

// Where 16-bit counts ended: every picture is found and the whole list sorted, also past it.
TEST_F(FolderScanTest, EveryPictureAroundTheOld16BitLimitIsFoundAndSorted) {
  for (const int total : {32767, 32768, 65536}) {
    // Assigned in place, because services refers to this very object and would not see a new one.
    files = FakeFileSystem{};
    std::vector<std::string> listed;
    for (int i = total; i > 0; --i) {
      // Spreads the pictures over three depths: 32766 lies in p, 32767 in p\x and 32768 in p\x\y.
      // Counting down adds them in an order that is not the sorted one.
      const std::string path = "C:\\p\\" + std::string(i % 3 == 0 ? "" : i % 3 == 1 ? "x\\" : "x\\y\\") +
                               std::to_string(i) + ".jpg";
      files.AddFile(path);
      listed.push_back(path);
    }
    PictureList expected;
    for (const std::string& path : listed) expected.ImageFiles.push_back(path);
    expected.ImageCount = total;
    SortImageFiles(expected);  // held against the exchange sort by its own tests
    const auto found = Scan("C:\\p");
    // Stops here on a wrong count. The comparison below is a plain true or false, so a failure
    // does not print tens of thousands of paths.
    ASSERT_EQ(found.size(), static_cast<std::size_t>(total));
    EXPECT_TRUE(found == std::vector<std::string>(expected.ImageFiles.begin() + 1, expected.ImageFiles.end())) << total;
  }
}

TEST_F(FolderScanTest, AFolderWithOnePictureStaysAsFound) {
  files.AddFile("C:\\p\\only.gif");
  EXPECT_EQ(Scan("C:\\p"), (std::vector<std::string>{"C:\\p\\only.gif"}));
}

TEST_F(FolderScanTest, ListTwinCountsFromTheCallersStartWithoutSorting) {
  files.AddFile("C:\\p\\z.jpg");
  files.AddFile("C:\\p\\a.jpg");
  files.AddFile("C:\\p\\n.txt");
  // With a start count of 1, entry 0 is kept and the pictures go in from index 1, where the stale
  // entries stood. The callback gets the count including the new picture, so 2 and then 3.
  PackedPaths list{"kept", "stale", "stale"};
  std::int32_t count = 1;
  std::vector<int> shown;
  EXPECT_TRUE(ScanFolderForList("C:\\p\\", kAllKinds, services, list, count, [&](int n) { shown.push_back(n); }));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "C:\\p\\z.jpg", "C:\\p\\a.jpg"}));
  EXPECT_EQ(shown, (std::vector<int>{2, 3}));
}

TEST_F(FolderScanTest, ListTwinCountsOnPastTheOld16BitLimit) {
  for (int i = 0; i < 65536; ++i) files.AddFile("C:\\p\\" + std::to_string(i) + ".jpg");
  PackedPaths list;
  std::int32_t count = 0;
  std::vector<int> shown;
  EXPECT_TRUE(ScanFolderForList("C:\\p\\", kAllKinds, services, list, count, [&](int n) {
    // Records just the two counts on either side of the 16-bit edge; a wrapped count would miss
    // 32768.
    if (n >= 32767 && n <= 32768) shown.push_back(n);
  }));
  EXPECT_EQ(count, 65536);
  EXPECT_EQ(list.size(), 65536u);
  EXPECT_EQ(shown, (std::vector<int>{32767, 32768}));
  EXPECT_EQ(list[65535], "C:\\p\\65535.jpg");
}

TEST_F(FolderScanTest, AnEventHandlerRunningInsideTheWalkDoesNotDisturbIt) {
  files.AddFile("C:\\p\\a.jpg");
  files.AddFile("C:\\p\\b.jpg");
  // The first pump already deletes b.jpg, before the walk has come to it, yet it is still found.
  events.onPump = [this] { files.Remove("C:\\p\\b.jpg"); };  // listing already taken
  EXPECT_EQ(Scan("C:\\p").size(), 2u);
}

}  // namespace
}  // namespace vantor::catalogue
