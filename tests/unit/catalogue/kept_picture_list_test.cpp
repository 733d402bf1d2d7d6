// The kept picture list: a show start takes it instead of walking while it fits, and every fault
// of the file (as a table) makes the start walk as before and write the file afresh.
#include "catalogue/kept_picture_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "catalogue/fresh_picture_list.h"
#include "settings/load_settings.h"
#include "settings/settings_file.h"
#include "unit/settings/settings_fixture.h"

namespace vantor::catalogue {
namespace {

using settings::PictureListSource;

// Checks the file that keeps a picture list from one show to the next: a start takes it while it
// fits the folder and the kinds, and otherwise walks and writes it again. Load runs a whole
// settings load on a small fake disk, and an empty listedFolders afterwards proves that nothing
// was walked. FileOf, Resigned and Replaced make the faulty files that the table feeds back
// through Load. The later tests call the reader directly, renew the list behind a running show,
// and exercise the packed text store on its own.
constexpr const char* kListFile = "C:\\Saver\\ヴァントール.list";
// Entry 0 is the empty placeholder and the pictures follow in sorted order, not in the order SetUp
// adds them. The text file notes.txt is left out.
const std::vector<std::string> kWalked = {"", "C:\\pics\\a.gif", "C:\\pics\\sub\\b.jpg"};

class KeptPictureListTest : public settings::SettingsFixture {
 protected:
  void SetUp() override {
    files.AddFile("C:\\pics\\sub\\b.jpg");
    files.AddFile("C:\\pics\\a.gif");
    files.AddFile("C:\\pics\\notes.txt");
    WriteSettings("[Section]\r\n画像のﾌｫﾙﾀﾞ=C:\\pics\r\n");
  }
  // True means the list came from the kept file, false that the folder was walked. The list and
  // the record of listed folders are cleared first, so both tell of this one start.
  bool Load(PictureListSource source = PictureListSource::KeptListFirst) {
    settings::Settings record;
    pictures = PictureList{};
    files.listedFolders.clear();
    return settings::LoadSettings(Environment(), record, pictures, source);
  }

 public:
  // The file a list of `paths` makes, written as the program writes it.
  std::string FileOf(const std::vector<std::string>& paths, const std::string& folder = "C:\\pics",
                     ImageKinds kinds = {1, 1, 1, 1}) {
    PictureList list;
    for (const std::string& path : paths) list.ImageFiles.push_back(path);
    list.ImageCount = static_cast<std::int32_t>(paths.size());
    testing_support::FakeFileSystem scratch;
    scratch.AddFolder("C:\\t");
    // The program's own writer makes the count and trailer fit whatever paths it is given. A
    // refusal then comes from the paths, folder or kinds and not from a broken file.
    EXPECT_TRUE(WriteKeptPictureList(scratch, "C:\\t\\l", folder, kinds, list));
    return scratch.Contents("C:\\t\\l");
  }
  // Replaces the 17-byte trailer at the end with one computed over the changed bytes, so the
  // damage gets past the trailer check and must be caught by a later one. The input must be at
  // least 17 bytes long.
  static std::string Resigned(std::string bytes) {
    bytes.resize(bytes.size() - 17);
    return bytes + KeptListTrailer(bytes);
  }
  // Changes the first match only. The text must occur in the bytes: otherwise find returns npos
  // and replace throws, which stops a case that would damage nothing.
  static std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  }
  PictureList pictures;
};

TEST_F(KeptPictureListTest, AWalkKeepsItsListAndTheNextShowStartTakesItWithoutWalking) {
  EXPECT_FALSE(Load());  // the first start on this folder walks, as before
  EXPECT_FALSE(files.listedFolders.empty());
  ASSERT_TRUE(files.Exists(kListFile));
  EXPECT_TRUE(Load());
  EXPECT_TRUE(files.listedFolders.empty());
  EXPECT_EQ(pictures.ImageCount, 2);
  EXPECT_EQ(pictures.ImageFiles, kWalked);
  EXPECT_FALSE(Load(PictureListSource::Walk));  // the settings window walks in front of the user
  EXPECT_FALSE(files.listedFolders.empty());
  // A picture deleted since is not looked for at the start (a million probes would cost more than
  // the walk): it stays listed, and the show passes over it as over any file it cannot load.
  files.Remove("C:\\pics\\a.gif");
  EXPECT_TRUE(Load());
  EXPECT_EQ(pictures.ImageFiles, kWalked);
}

TEST_F(KeptPictureListTest, AListKeptForAnotherFolderIsNotTakenAfterTheFolderChanged) {
  Load();
  WriteSettings("[Section]\r\n画像のﾌｫﾙﾀﾞ=C:\\pics\\sub\r\n");
  // The kept file still lists b.jpg, which lies in the new folder too, but it was made for C:\pics
  // and so is refused.
  EXPECT_FALSE(Load());
  EXPECT_EQ(pictures.ImageFiles, (std::vector<std::string>{"", "C:\\pics\\sub\\b.jpg"}));
}

struct FaultCase {
  const char* name;
  // The fixture is passed in because FileOf is a member function. The lambdas in the table stand
  // outside the class, which is why the helpers are public.
  std::function<std::string(KeptPictureListTest&, const std::string& good)> damage;  // nothing: no file
};

class KeptListFaultTest : public KeptPictureListTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(KeptListFaultTest, IsWalkedAgainAndWrittenAfresh) {
  // A forced walk writes the good file first. After the damage, the second walk must bring back
  // the same bytes, so the file may depend on nothing but folder, kinds and pictures.
  Load(PictureListSource::Walk);
  const std::string good = files.Contents(kListFile);
  const std::string damaged = GetParam().damage(*this, good);
  if (damaged.empty()) files.Remove(kListFile);
  else files.AddFile(kListFile, damaged);
  EXPECT_FALSE(Load());
  EXPECT_FALSE(files.listedFolders.empty());
  EXPECT_EQ(pictures.ImageFiles, kWalked);  // the show goes on with what the walk found
  EXPECT_EQ(files.Contents(kListFile), good);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KeptListFaultTest,
    testing::Values(
        FaultCase{"Missing", [](auto&, const std::string&) { return std::string(); }},
        FaultCase{"Truncated", [](auto&, const std::string& good) { return good.substr(0, good.size() - 20); }},
        FaultCase{"CutAfterThePaths", [](auto&, const std::string& good) { return good.substr(0, good.size() - 17); }},
        FaultCase{"OneByteChanged", [](auto&, const std::string& good) {
                    // Length, order, folder and kind all still fit, so it is the unchanged trailer
                    // that gives the edit away.
                    return KeptPictureListTest::Replaced(good, "a.gif", "a.GIF");
                  }},
        FaultCase{"WrongVersion", [](auto&, const std::string& good) {
                    // Signed again, so the version line is the one thing wrong.
                    return KeptPictureListTest::Resigned(KeptPictureListTest::Replaced(good, "list 1\n", "list 2\n"));
                  }},
        FaultCase{"AnotherFolder", [](auto& t, const std::string&) {
                    return t.FileOf({"C:\\pics\\a.gif", "C:\\pics\\sub\\b.jpg"}, "C:\\pic");
                  }},
        FaultCase{"OtherKinds", [](auto& t, const std::string&) {
                    return t.FileOf({"C:\\pics\\a.gif", "C:\\pics\\sub\\b.jpg"}, "C:\\pics", {1, 1, 0, 1});
                  }},
        FaultCase{"Garbage", [](auto&, const std::string&) {
                    std::string bytes;
                    // Gives the same bytes on each run: 13, 180, 91 and so on. As 167 is odd, all
                    // 256 byte values turn up, zero and line ends among them.
                    for (int i = 0; i < 4000; ++i) bytes.push_back(static_cast<char>((i * 167 + 13) & 0xFF));
                    return bytes;
                  }},
        FaultCase{"APathOutsideTheFolder", [](auto& t, const std::string&) {
                    // The two paths are in sorted order and both end like pictures, which leaves
                    // the folder as the reason to refuse.
                    return t.FileOf({"C:\\pics\\a.gif", "C:\\secret\\b.jpg"});
                  }},
        FaultCase{"APathLeadingUpOutOfTheFolder", [](auto& t, const std::string&) {
                    return t.FileOf({"C:\\pics\\..\\secret\\b.jpg", "C:\\pics\\a.gif"});
                  }},
        FaultCase{"AFolderThatOnlyBeginsLikeIt", [](auto& t, const std::string&) {
                    // The folder's text must be followed by a backslash. Here an X stands in that
                    // place.
                    return t.FileOf({"C:\\picsXa.gif", "C:\\pics\\a.gif"});
                  }},
        FaultCase{"AStreamOfAFile", [](auto& t, const std::string&) {
                    // Lies under the folder and ends in .jpg, so the colon in the name is what
                    // must be noticed.
                    return t.FileOf({"C:\\pics\\a.gif", "C:\\pics\\a.gif:x.jpg"});
                  }},
        FaultCase{"AnotherSeparator", [](auto& t, const std::string&) {
                    // The steps up are written with forward slashes, so a search for backslash,
                    // two dots, backslash would miss them.
                    return t.FileOf({"C:\\pics\\a.gif", "C:\\pics\\sub/../../x.jpg"});
                  }},
        FaultCase{"APathThatIsNoPicture", [](auto& t, const std::string&) {
                    return t.FileOf({"C:\\pics\\a.gif", "C:\\pics\\notes.txt"});
                  }},
        FaultCase{"AnotherCount", [](auto&, const std::string& good) {
                    // The header now promises three paths while two follow. The new trailer fits,
                    // so the count itself has to be compared.
                    return KeptPictureListTest::Resigned(KeptPictureListTest::Replaced(good, "\n2\n", "\n3\n"));
                  }},
        FaultCase{"OutOfOrder", [](auto& t, const std::string&) {
                    return t.FileOf({"C:\\pics\\sub\\b.jpg", "C:\\pics\\a.gif"});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The paths are checked in runs side by side: a list reads back whole, and an out-of-order pair or
// a path outside the folder is refused wherever it stands, across a run's edge too.
TEST_F(KeptPictureListTest, EveryPlaceOfALongerListIsChecked) {
  std::vector<std::string> paths;
  // Starting at 10 keeps the numbers at two digits, y10 to y49, so the text order is the number
  // order and the undamaged list is sorted.
  for (int i = 0; i < 40; ++i) paths.push_back("C:\\pics\\y" + std::to_string(10 + i) + "\\p.jpg");
  const auto reads = [&](const std::vector<std::string>& list) {
    files.AddFile(kListFile, FileOf(list));
    PictureList read;
    // The sizes are compared before the texts, so equal does not run past the end of a list that
    // came back short.
    return ReadKeptPictureList(files, kListFile, "C:\\pics", ImageKinds{1, 1, 1, 1}, read) &&
           read.ImageCount == static_cast<std::int32_t>(list.size()) && std::equal(list.begin(), list.end(), read.ImageFiles.begin() + 1);
  };
  EXPECT_TRUE(reads(paths));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::vector<std::string> damaged = paths;
    // The last path has no right-hand neighbour to swap with, so for it just the outside path is
    // tried.
    if (i + 1 < paths.size()) {
      std::swap(damaged[i], damaged[i + 1]);
      EXPECT_FALSE(reads(damaged)) << "paths " << i << " and " << i + 1 << " swapped";
      damaged = paths;
    }
    damaged[i] = "C:\\secret\\" + std::to_string(10 + i) + ".jpg";
    EXPECT_FALSE(reads(damaged)) << "path " << i << " outside";
  }
}

TEST_F(KeptPictureListTest, TheWalkBehindTheShowKeepsOnlyANewListWithPicturesAndTheShowTakesItOnce) {
  EXPECT_FALSE(Load());
  const WalkServices walk{files, events};
  files.replaceCount = 0;
  // Nothing new was found, so the answer is false and the file is not replaced.
  EXPECT_FALSE(RenewKeptPictureList("C:\\pics", ImageKinds{1, 1, 1, 1, 1, 1, 1, 1}, walk, kListFile, pictures));  // the same pictures
  EXPECT_EQ(files.replaceCount, 0);
  files.AddFolder("C:\\empty");
  // An empty result must not replace a good kept list, as it would if the folder were out of reach
  // for a moment.
  EXPECT_FALSE(RenewKeptPictureList("C:\\empty", ImageKinds{1, 1, 1, 1, 1, 1, 1, 1}, walk, kListFile, pictures));  // none at all
  EXPECT_EQ(files.replaceCount, 0);

  files.AddFile("C:\\pics\\c.bmp");
  EXPECT_TRUE(RenewKeptPictureList("C:\\pics", ImageKinds{1, 1, 1, 1, 1, 1, 1, 1}, walk, kListFile, pictures));
  const std::vector<std::string> renewed = {"", "C:\\pics\\a.gif", "C:\\pics\\c.bmp", "C:\\pics\\sub\\b.jpg"};
  // One entry per picture plus entry 0, so two pictures make three. Take must bring it along with
  // the list: three pictures make 4 entries and four make 5.
  ImageSequence order{0, 1, 2};
  bool ended = false;
  // The callback reports the end of the walk and clears the flag in one go, so one finished walk
  // gives one successful Take.
  FreshPictureList fresh(pictures, order, files, kListFile, "C:\\pics", ImageKinds{1, 1, 1, 1, 1, 1, 1, 1},
                         [&ended] { return std::exchange(ended, false); });
  EXPECT_FALSE(fresh.Take());  // the walk has not ended yet
  // The renewal has written the file by now, but the list being shown stays as it was until Take
  // succeeds.
  EXPECT_EQ(pictures.ImageFiles, kWalked);
  ended = true;
  files.listedFolders.clear();
  ASSERT_TRUE(fresh.Take());
  EXPECT_EQ(pictures.ImageFiles, renewed);
  EXPECT_EQ(order.size(), 4u);
  EXPECT_TRUE(files.listedFolders.empty());  // read from the kept list, not walked
  EXPECT_FALSE(fresh.Take());                // once

  // A renewed file damaged before the show takes it: walked in front, and kept afresh.
  files.AddFile("C:\\pics\\d.wmf");
  files.AddFile(kListFile, "garbage");
  ended = true;
  ASSERT_TRUE(fresh.Take());
  EXPECT_EQ(pictures.ImageCount, 4);
  EXPECT_EQ(order.size(), 5u);
  // The damaged file was replaced during Take, so the next start can read it without walking.
  EXPECT_TRUE(Load());
  EXPECT_EQ(pictures.ImageCount, 4);
}

TEST(PackedPaths, HoldsEntriesAcrossBlocksAndReordersAndWritesThemAsTheyAre) {
  PackedPaths list{std::string_view()};
  std::vector<std::string> expected{""};
  for (int i = 0; i < 40000; ++i) {  // about 2.4 MB: three blocks of text
    expected.push_back("C:\\photos\\" + std::to_string(i % 97) + "\\" + std::string(40, 'x') + std::to_string(i) + ".jpg");
    ASSERT_TRUE(list.push_back(expected.back()));
  }
  EXPECT_EQ(list, expected);
  // A zero byte ends each text when the list is written, so a text that holds one is refused; it
  // would read back as two.
  EXPECT_FALSE(list.push_back(std::string_view("a\0b", 3)));
  std::vector<std::uint32_t> from;
  // Positions count from the first entry reordered: from[0] is 39999 and pairs entry 1 with entry
  // 40000. Entry 0 stays in place.
  for (std::uint32_t k = 0; k < 40000; ++k) from.push_back(39999 - k);
  list.Reorder(1, from);
  std::reverse(expected.begin() + 1, expected.end());
  EXPECT_EQ(list, expected);
  std::string written, joined;
  // Starts at 1 to leave the placeholder out. The callback appends a piece and returns true to go
  // on; how the text is cut into pieces does not matter, as the joined whole is compared.
  ASSERT_TRUE(list.WriteTexts(1, [&written](std::string_view piece) { return written.append(piece), true; }));
  for (std::size_t i = 1; i < expected.size(); ++i) joined.append(expected[i]).push_back('\0');
  EXPECT_EQ(written, joined);
}

}  // namespace
}  // namespace vantor::catalogue
