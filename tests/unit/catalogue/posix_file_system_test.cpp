// The walk and the settings file on real folders of this machine: a symbolic link back up the
// tree is recognised by device and inode, and a save replaces the file whole.
#include "platform/file_system_posix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalogue/folder_scan.h"
#include "fakes/counting_event_pump.h"
#include "platform/shift_jis_codec.h"
#include "settings/load_settings.h"
#include "settings/save_settings.h"
#include "unit/catalogue/reference_algorithms.h"

namespace vantor::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder of its own under /tmp, so names made by one test cannot reach
// another.
class PosixFileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, which is why this is a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vantor-posix-fs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // Deleting entries needs write access to the folder holding them, so the owner's rights come
    // back first. The error_code overloads keep cleanup from throwing.
    fs::permissions(root, fs::perms::owner_all, ignored);
    fs::remove_all(root, ignored);
  }
  void Touch(const fs::path& path, const std::string& bytes = "x") {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the bytes are flushed and the file closed when this statement
    // ends, before a test reads it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path root;
  testing_support::CountingEventPump events;
};

TEST_F(PosixFileSystemTest, LinksLeadingBackAreNotWalkedAgainButOtherLinksAre) {
  Touch(root / "pics" / "a.jpg");
  Touch(root / "pics" / "sub" / "b.gif");
  Touch(root / "pics" / ".hidden.jpg");
  Touch(root / "elsewhere" / "c.bmp");
  // "up" points at its own ancestor, so following it would list pics again beneath itself.
  // "linked" leads outside the tree and must be followed.
  fs::create_directory_symlink(root / "pics", root / "pics" / "sub" / "up");
  fs::create_directory_symlink(root / "elsewhere", root / "pics" / "linked");
  catalogue::PictureList pictures;
  catalogue::ScanImages(root / "pics", catalogue::ImageKinds{1, 1, 1, 1}, {PosixFileSystem(), events}, pictures);
  // The walk joins with backslashes below the starting folder, whose own slashes stay:
  // ".../pics\linked\c.bmp".
  const std::string base = (root / "pics").string() + "\\";
  // Three, because .hidden.jpg is left out. Entries count from 1, as slot 0 is an empty
  // placeholder.
  ASSERT_EQ(pictures.ImageCount, 3);
  EXPECT_EQ(pictures.ImageFiles[1], base + "a.jpg");
  EXPECT_EQ(pictures.ImageFiles[2], base + "linked\\c.bmp");
  EXPECT_EQ(pictures.ImageFiles[3], base + "sub\\b.gif");
}

TEST_F(PosixFileSystemTest, LongAndNonAsciiNamesAndEmptyFoldersScanAsWholePathsSort) {
  const std::string longest(251, 'n');  // with ".jpg", the longest name the disk allows
  // U+1F600 must sort before U+E000: its first UTF-16 unit is D83D, though its UTF-8 lead byte F0
  // is above EE. Also '.' < '0' < '\', so a.jpg, a0.jpg and a\b.jpg come in that order.
  const std::vector<std::string> names = {longest + ".jpg", "\xE5\x86\x99\xE7\x9C\x9F.jpg", "\xF0\x9F\x98\x80.gif",
                                          "\xEE\x80\x80.bmp", "a.jpg", "a0.jpg", "A.wmf"};
  for (const std::string& name : names) Touch(root / "pics" / name);
  Touch(root / "pics" / "a" / "b.jpg");
  // 255 + 1 + 205 makes 461 bytes below pics, so a path may far outgrow a single name's limit.
  Touch(root / "pics" / std::string(255, 'f') / (std::string(200, 'g') + ".jpeg"));
  fs::create_directories(root / "pics" / "empty" / "empty too");
  fs::create_directories(root / "pics" / "\xE7\xA9\xBA");
  catalogue::PictureList pictures;
  catalogue::ScanImages(root / "pics", catalogue::ImageKinds{1, 1, 1, 1}, {PosixFileSystem(), events}, pictures);
  const std::string base = (root / "pics").string() + "\\";
  catalogue::PictureList expected;
  for (const std::string& name : names) expected.ImageFiles.push_back(base + name);
  expected.ImageFiles.push_back(base + "a\\b.jpg");
  expected.ImageFiles.push_back(base + std::string(255, 'f') + "\\" + std::string(200, 'g') + ".jpeg");
  // A new list already holds the empty slot 0, hence the minus one.
  expected.ImageCount = static_cast<std::int32_t>(expected.ImageFiles.size() - 1);
  reference::ExchangeSortImageFiles(expected);
  ASSERT_EQ(pictures.ImageCount, expected.ImageCount);
  EXPECT_EQ(pictures.ImageFiles, expected.ImageFiles);
}

TEST_F(PosixFileSystemTest, ANameHoldingABackslashSortsAsItsWholePath) {
  // One name here, which in the walk's paths reads as a folder and a name: near the start of the
  // name and past its first sixteen bytes.
  for (const std::string folder : {"a", "a long folder name"}) {
    // A separate tree for each round, so the second scan does not meet the first round's files.
    const fs::path top = root / folder / "pics";
    // To the disk this is one file name. Its backslash is byte 1 for "a" and byte 18 for the
    // longer name.
    Touch(top / (folder + "\\b.jpg"));
    Touch(top / folder / "c.jpg");
    catalogue::PictureList pictures;
    catalogue::ScanImages(top, catalogue::ImageKinds{1, 1, 1, 1}, {PosixFileSystem(), events}, pictures);
    const std::string base = top.string() + "\\" + folder + "\\";
    ASSERT_EQ(pictures.ImageCount, 2);
    EXPECT_EQ(pictures.ImageFiles[1], base + "b.jpg");
    EXPECT_EQ(pictures.ImageFiles[2], base + "c.jpg");
  }
}

TEST_F(PosixFileSystemTest, SaveReplacesTheFileAndLoadReadsItBack) {
  const settings::SettingsEnvironment environment{PosixFileSystem(), TheShiftJisCodec(), events, root.string(), ""};
  settings::Settings record;
  // The non-ASCII name takes the path through the Shift_JIS codec on its way out and back.
  record.BgmFile = (root / "曲.mp3").string();
  Touch(record.BgmFile);
  ASSERT_TRUE(settings::SaveSettings(environment, record, {20, 255, "", "0"}).Saved());
  settings::Settings loaded;
  catalogue::PictureList pictures;
  settings::LoadSettings(environment, loaded, pictures);
  EXPECT_EQ(loaded.Interval, 20);
  EXPECT_EQ(loaded.BackColor, 255);
  EXPECT_EQ(loaded.BgmFile, record.BgmFile);
  for (const auto& entry : fs::directory_iterator(root))  // no temporary file is left behind
    EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
}

TEST_F(PosixFileSystemTest, AReadOnlyFileIsNotReplaced) {
  const std::string file = (root / "s.ini").string();
  Touch(file, "old");
  // POSIX rename checks the folder's permissions, not the target's, so a bare rename would replace
  // this file. The refusal has to come from a check of the file itself.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_FALSE(PosixFileSystem().ReplaceFileAtomically(file, "new"));
  EXPECT_EQ(PosixFileSystem().ReadWholeFile(file).bytes, "old");
}

TEST_F(PosixFileSystemTest, ProbesAndReads) {
  Touch(root / "f.txt", "abc");
  FileSystem& files = PosixFileSystem();
  EXPECT_EQ(files.ReadWholeFile((root / "f.txt").string()).bytes, "abc");
  EXPECT_EQ(files.ReadWholeFile((root / "none").string()).outcome, ReadOutcome::Missing);
  // A folder exists, so the answer is Failed, not Missing.
  EXPECT_EQ(files.ReadWholeFile(root.string()).outcome, ReadOutcome::Failed);
  EXPECT_TRUE(files.CanOpenForReading((root / "f.txt").string()));
  // On Linux, opening a folder read-only succeeds and only reading fails, so a successful open
  // alone is not enough for a yes.
  EXPECT_FALSE(files.CanOpenForReading(root.string()));
  EXPECT_TRUE(files.ProbeEntry(root.string() + "\\")->isFolder);
  EXPECT_TRUE(files.AcceptsNewFile(root.string()));
  // Only f.txt may remain, so this count has to follow AcceptsNewFile.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);  // the probe is gone
}

}  // namespace
}  // namespace vantor::platform
