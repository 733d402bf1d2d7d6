// LoadSettings on a fake disk: defaults, conversion rules, step order, music fallbacks, bad and huge files, location.
#include "settings/load_settings.h"

#include "settings/save_settings.h"
#include "settings/settings_file.h"

#include "unit/settings/settings_fixture.h"

namespace vantor::settings {
namespace {

// Exercises LoadSettings on an in-memory disk and checks both of its results: the Settings fields
// and the list of pictures found by walking the image folder. Load() begins with a fresh Settings
// each time but hands over the same picture list, so a count left by the test or by an earlier
// load would show through if it were not reset. Each test puts its files on the disk first and
// then loads. Tests that need another environment than the fixture's call LoadSettings themselves.
class LoadSettingsTest : public SettingsFixture {
 protected:
  Settings Load() {
    Settings settings;
    LoadSettings(Environment(), settings, pictures);
    return settings;
  }
  catalogue::PictureList pictures;
};

TEST_F(LoadSettingsTest, NoFileGivesEveryDefault) {
  // A count that is not zero beforehand, so that the last check proves the load resets the list
  // even when there is no folder to walk.
  pictures.ImageCount = 3;
  const Settings s = Load();
  EXPECT_EQ(s.ImageOrder, 1);
  EXPECT_EQ(s.ImageSize, 1);
  EXPECT_EQ(s.Interval, 15);
  EXPECT_EQ(s.BackColor, 0);
  EXPECT_EQ(s.ImageFolder, "");
  EXPECT_EQ(s.ImageKind, (catalogue::ImageKinds{1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.BgmKind, 0);
  EXPECT_EQ(s.BgmRepeat, 0);
  EXPECT_EQ(s.BgmFile, "");
  EXPECT_EQ(s.BgmFolder, kProgramFolder);
  // Effects count from 1, as their keys Effect_01 to Effect_16 do. Slot 0 has no key and takes no
  // default, so it stays 0.
  for (int e = 1; e <= 16; ++e) EXPECT_EQ(s.EffectOn[e], 1) << e;
  EXPECT_EQ(s.EffectOn[0], 0);
  EXPECT_EQ(s.EffectMode, 2);
  EXPECT_EQ(pictures.ImageCount, 0);
}

TEST_F(LoadSettingsTest, ReadsEveryKeyInBothNumberForms) {
  // Added in reverse order of name; the list is expected sorted, with a.gif at index 1.
  files.AddFile("C:\\pics\\b.jpg");
  files.AddFile("C:\\pics\\a.gif");
  // This file has to exist: with kind 2 and a file that does not open, BgmKind would come back as
  // 0 and BgmFile empty.
  files.AddFile("D:\\曲\\song.mp3");
  // Numbers with and without a blank after the equals sign are mixed on purpose, since saving
  // writes both forms and they must read alike.
  WriteSettings(
      "[Section]\r\n画像ﾁｪﾝｼﾞ= 0\r\n画像のｻｲｽﾞ=0\r\nｲﾝﾀｰﾊﾞﾙ= 30\r\n背景色= 16777215\r\n画像のﾌｫﾙﾀﾞ=C:\\pics\r\n"
      "画像種類_0= 1\r\n画像種類_1= 1\r\n画像種類_2= 1\r\n画像種類_3= 0\r\nBGM区分= 2\r\nBGMﾘﾋﾟｰﾄ= 4\r\n"
      "BGMﾌｧｲﾙ=D:\\曲\\song.mp3\r\nEffect_01=0\r\nEffect_16=0\r\nEffect_05= 1\r\n処理形態= 1\r\n");
  const Settings s = Load();
  EXPECT_EQ(s.ImageOrder, 0);
  EXPECT_EQ(s.ImageSize, 0);
  EXPECT_EQ(s.Interval, 30);
  EXPECT_EQ(s.BackColor, 16777215);
  EXPECT_EQ(s.ImageFolder, "C:\\pics");
  // Only kinds 0 to 3 have a key in this text; 4 to 7 are missing and read as 1.
  EXPECT_EQ(s.ImageKind, (catalogue::ImageKinds{1, 1, 1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(s.BgmKind, 2);
  EXPECT_EQ(s.BgmRepeat, 4);
  EXPECT_EQ(s.BgmFile, "D:\\曲\\song.mp3");
  // The text sets no music folder; this value follows from the path of the music file.
  EXPECT_EQ(s.BgmFolder, "D:\\曲");
  EXPECT_EQ(s.EffectOn[1], 0);
  EXPECT_EQ(s.EffectOn[5], 1);
  EXPECT_EQ(s.EffectOn[16], 0);
  EXPECT_EQ(s.EffectMode, 1);
  ASSERT_EQ(pictures.ImageCount, 2);
  EXPECT_EQ(pictures.ImageFiles[1], "C:\\pics\\a.gif");
  EXPECT_EQ(pictures.ImageFiles[2], "C:\\pics\\b.jpg");
}

TEST_F(LoadSettingsTest, NonNumbersGiveZeroNotTheDefault) {
  // "abc" and "x" are not numbers and 99999 is above the 32767 a 16-bit field can hold. All three
  // leave the 0 of a fresh Settings instead of the defaults 1, 1 and 15.
  WriteSettings("[Section]\r\n画像ﾁｪﾝｼﾞ=abc\r\nEffect_05=x\r\nｲﾝﾀｰﾊﾞﾙ=99999\r\n画像のｻｲｽﾞ=\r\n");
  const Settings s = Load();
  EXPECT_EQ(s.ImageOrder, 0);
  EXPECT_EQ(s.EffectOn[5], 0);
  EXPECT_EQ(s.Interval, 0);
  EXPECT_EQ(s.ImageSize, 1);  // present but empty: the default
}

TEST_F(LoadSettingsTest, PictureKindsOfTheFileDecideTheWalk) {
  files.AddFile("C:\\pics\\a.jpg");
  files.AddFile("C:\\pics\\b.jpeg");
  files.AddFile("C:\\pics\\c.bmp");
  files.AddFile("C:\\pics\\d.gif");
  // Kind 2 is 0 and kind 0 is 2, so neither is in use, while kinds 1 and 3 have no key and read as
  // 1. That takes away the jpg, jpeg and bmp files and leaves the gif alone.
  WriteSettings("[Section]\r\n画像のﾌｫﾙﾀﾞ=C:\\pics\r\n画像種類_2=0\r\n画像種類_0=2\r\n");
  Load();
  ASSERT_EQ(pictures.ImageCount, 1);
  EXPECT_EQ(pictures.ImageFiles[1], "C:\\pics\\d.gif");
}

// The added kinds' keys follow the first four's rule: missing reads as 1, a number as itself, and
// only exactly 1 puts the kind in use.
TEST_F(LoadSettingsTest, AddedKindsReadLikeTheFirstFourAndDecideTheWalk) {
  for (const char* name : {"a.png", "b.tif", "c.webp", "d.heic", "e.jpg"}) files.AddFile(std::string("C:\\pics\\") + name);
  struct Case {
    const char* lines;
    catalogue::ImageKinds kinds;
    std::vector<std::string> listed;
  };
  // In the second case 0, 2 and -1 each switch a kind off but are kept as numbers in ImageKind, so
  // only d.heic of the added kinds remains. In the third, "x" is no number and gives 0, which
  // drops c.webp, while the missing keys 5 and 7 read as 1.
  for (const Case& c : {Case{"", {1, 1, 1, 1, 1, 1, 1, 1}, {"a.png", "b.tif", "c.webp", "d.heic", "e.jpg"}},
                        Case{"画像種類_4=0\r\n画像種類_5= 2\r\n画像種類_6=-1\r\n画像種類_7= 1\r\n",
                             {1, 1, 1, 1, 0, 2, -1, 1},
                             {"d.heic", "e.jpg"}},
                        Case{"画像種類_4= 1\r\n画像種類_6=x\r\n", {1, 1, 1, 1, 1, 1, 0, 1}, {"a.png", "b.tif", "d.heic", "e.jpg"}}}) {
    // The settings file is replaced in every round while the picture list is carried over, so
    // names from the previous case would show up here if the walk did not start the list anew.
    WriteSettings(std::string("[Section]\r\n画像のﾌｫﾙﾀﾞ=C:\\pics\r\n") + c.lines);
    EXPECT_EQ(Load().ImageKind, c.kinds) << c.lines;
    std::vector<std::string> listed;
    // The list is filled from index 1. The 8 characters cut off are "C:\pics\".
    for (int i = 1; i <= pictures.ImageCount; ++i) listed.emplace_back(pictures.ImageFiles[static_cast<std::size_t>(i)].substr(8));
    EXPECT_EQ(listed, c.listed) << c.lines;
  }
}

// On a computer whose decoders declare neither WebP nor HEIF, their files are not listed though
// their kinds are on; the kinds keep their values.
TEST_F(LoadSettingsTest, AKindNoDecoderDeclaresListsNothing) {
  for (const char* name : {"a.png", "b.tiff", "c.webp", "d.heic", "e.avif", "f.jfif"})
    files.AddFile(std::string("C:\\pics\\") + name);
  WriteSettings("[Section]\r\n画像のﾌｫﾙﾀﾞ=C:\\pics\r\n");
  SettingsEnvironment environment = Environment();
  // One declared entry can hold several endings separated by semicolons. None of these names
  // .webp, .heic or .avif, so three of the six files remain.
  environment.readableEndings = catalogue::ReadableEndings::FromDeclared({".gif", ".png", ".jpg;.jpeg;.jfif", ".tif;.tiff"});
  Settings s;
  LoadSettings(environment, s, pictures);
  EXPECT_EQ(s.ImageKind, (catalogue::ImageKinds{1, 1, 1, 1, 1, 1, 1, 1}));
  ASSERT_EQ(pictures.ImageCount, 3);
  EXPECT_EQ(pictures.ImageFiles[1], "C:\\pics\\a.png");
  EXPECT_EQ(pictures.ImageFiles[2], "C:\\pics\\b.tiff");
  EXPECT_EQ(pictures.ImageFiles[3], "C:\\pics\\f.jfif");
}

// The lines are the input; the three bgm fields are what a load must give. The name becomes part
// of the test's name, so GoogleTest requires it to be unique and made of letters, digits and
// underscores.
struct MusicCase {
  const char* name;
  std::string lines;
  std::int16_t bgmKind;
  std::string bgmFile;
  std::string bgmFolder;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class MusicTest : public LoadSettingsTest, public testing::WithParamInterface<MusicCase> {};

TEST_P(MusicTest, MusicFileModeNeedsAFileThatOpens) {
  files.AddFile("C:\\m\\ok.mp3");
  files.AddFile("C:\\m\\locked.wav");
  // This file exists but cannot be opened, which separates "opens" from merely "is there".
  files.LockFile("C:\\m\\locked.wav");
  WriteSettings("[Section]\r\n" + GetParam().lines);
  const Settings s = Load();
  EXPECT_EQ(s.BgmKind, GetParam().bgmKind);
  EXPECT_EQ(s.BgmFile, GetParam().bgmFile);
  EXPECT_EQ(s.BgmFolder, GetParam().bgmFolder);
}

// A music file that does not open is always emptied and the folder falls back to the program's.
// The kind differs: 2 drops to 0 without a usable file, while 1 stays 1.
INSTANTIATE_TEST_SUITE_P(
    Music, MusicTest,
    testing::Values(MusicCase{"Kind2WithoutFile", "BGM区分= 2\r\n", 0, "", "C:\\Saver"},
                    MusicCase{"Kind2EmptyFile", "BGM区分= 2\r\nBGMﾌｧｲﾙ=\r\n", 0, "", "C:\\Saver"},
                    MusicCase{"Kind2MissingFile", "BGM区分= 2\r\nBGMﾌｧｲﾙ=C:\\m\\gone.mp3\r\n", 0, "", "C:\\Saver"},
                    MusicCase{"Kind2LockedFile", "BGM区分= 2\r\nBGMﾌｧｲﾙ=C:\\m\\locked.wav\r\n", 0, "", "C:\\Saver"},
                    MusicCase{"Kind2FileThatOpens", "BGM区分= 2\r\nBGMﾌｧｲﾙ=C:\\m\\ok.mp3\r\n", 2, "C:\\m\\ok.mp3", "C:\\m"},
                    MusicCase{"Kind1MissingFile", "BGM区分= 1\r\nBGMﾌｧｲﾙ=C:\\m\\gone.mp3\r\n", 1, "", "C:\\Saver"},
                    MusicCase{"Kind1FileThatOpens", "BGM区分= 1\r\nBGMﾌｧｲﾙ=C:\\m\\ok.mp3\r\n", 1, "C:\\m\\ok.mp3", "C:\\m"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadSettingsTest, AFolderThatIsGoneIsEmptiedAndNothingIsWalked) {
  WriteSettings("[Section]\r\n画像のﾌｫﾙﾀﾞ=C:\\gone\r\n");
  pictures.ImageCount = 5;
  const Settings s = Load();
  EXPECT_EQ(s.ImageFolder, "");
  EXPECT_EQ(pictures.ImageCount, 0);
  // A count of 0 could also come from listing an empty folder; this shows that no listing was
  // tried.
  EXPECT_TRUE(files.listedFolders.empty());
}

TEST_F(LoadSettingsTest, AValueIsReadWhole) {
  // The path has 303 characters, more than the 260 of Windows' MAX_PATH, so reading it into a
  // buffer of that size would cut it and the picture would not be found.
  const std::string longFolder = "C:\\" + std::string(300, 'f');
  files.AddFile(longFolder + "\\a.jpg");
  WriteSettings("[Section]\r\n画像のﾌｫﾙﾀﾞ=" + longFolder + "\r\n");
  EXPECT_EQ(Load().ImageFolder, longFolder);
  EXPECT_EQ(pictures.ImageCount, 1);
}

TEST_F(LoadSettingsTest, BadFilesGiveDefinedValues) {
  std::string binary;
  // 131 is odd, so the low byte runs through all 256 values before it repeats; NUL, CR and LF are
  // therefore in the data.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
  // In the second case the bytes 81 FF are no valid Shift_JIS pair, yet the interval on the line
  // before must still be read. In the last one the explicit length 14 keeps the NULs in the
  // string; with them the line is no section header, so the interval after it is not found and the
  // default 15 applies.
  const struct {
    const char* what;
    std::string bytes;
    std::int16_t interval;  // 15 when the file holds none the reader can find
  } cases[] = {
      {"binary bytes", binary, 15},
      {"a folder that is not Shift_JIS", Sjis("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 20\r\n画像のﾌｫﾙﾀﾞ=") + "\x81\xFF\x82\r\n", 20},
      {"lines ended by CR alone", Sjis("[Section]\rｲﾝﾀｰﾊﾞﾙ= 20\r"), 20},
      {"a repeated key: the first counts", Sjis("[Section]\nｲﾝﾀｰﾊﾞﾙ= 20\nｲﾝﾀｰﾊﾞﾙ= 40\nno equals sign\n"), 20},
      {"NUL before the header", std::string("\0\0[Section]\0\r\n", 14) + Sjis("ｲﾝﾀｰﾊﾞﾙ= 20\r\n"), 15},
  };
  for (const auto& c : cases) {
    files.AddFile(kBesideFile, c.bytes);
    const Settings s = Load();
    EXPECT_EQ(s.Interval, c.interval) << c.what;
    // None of the files names a folder that exists or holds a readable image order, so these two
    // expectations are the same for every case.
    EXPECT_EQ(s.ImageFolder, "") << c.what;
    EXPECT_EQ(s.ImageOrder, 1) << c.what;
  }
}

TEST_F(LoadSettingsTest, AHundredMegabyteFileOfShortLinesLoadsAndSaves) {
  std::string bytes = Sjis("[Section]\r\n");
  // At 5 bytes a line this makes about 21 million lines. The interval comes after them, so the
  // load has to get through the whole file to find it.
  bytes.reserve(100u << 20);
  while (bytes.size() < (100u << 20)) bytes += "k=v\r\n";
  bytes += Sjis("ｲﾝﾀｰﾊﾞﾙ= 20\r\n");
  files.AddFile(kBesideFile, std::move(bytes));
  EXPECT_EQ(Load().Interval, 20);
  Settings settings;
  EXPECT_TRUE(SaveSettings(Environment(), settings, {25, 0, "", ""}).Saved());
  EXPECT_EQ(Load().Interval, 25);
  // The interval was replaced in a file that kept its filler: a save that dropped unknown lines
  // would leave far less than 100 MiB.
  EXPECT_GT(files.Contents(kBesideFile).size(), 100u << 20);
}

TEST_F(LoadSettingsTest, InvalidShiftJisBytesBecomeReplacementCharacters) {
  files.AddFile("C:\\p\\a.jpg");
  files.AddFile(kBesideFile, Sjis("[Section]\r\nBGMﾌｧｲﾙ=") + "C:\\\x81\xFF\x82\xA0x.mp3\r\n");
  // The file is stored under the decoded name because a music file that does not open is emptied,
  // and the check below would then see "".
  files.AddFile("C:\\\xEF\xBF\xBD\xE3\x81\x82x.mp3");  // 81 FF is one bad character, 82 A0 is "あ"
  EXPECT_EQ(Load().BgmFile, "C:\\\xEF\xBF\xBD\xE3\x81\x82x.mp3");
}

TEST_F(LoadSettingsTest, ALockedFileReadsAsMissing) {
  WriteSettings("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 20\r\n");
  files.LockFile(kBesideFile);
  EXPECT_EQ(Load().Interval, 15);
}

TEST_F(LoadSettingsTest, APerUserFileIsReadWhenTheProgramFolderTakesNoNewFile) {
  files.RefuseNewFilesIn(kProgramFolder);
  WriteSettings("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 20\r\n");
  // This load has to come before the per-user file is written, or the fallback to the file beside
  // the program would not be covered. The next one finds both files and takes 25 from the per-user
  // one.
  EXPECT_EQ(Load().Interval, 20);  // no per-user file yet: the one beside the program
  WriteSettings("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 25\r\n", kPerUserFile);
  EXPECT_EQ(Load().Interval, 25);
}

TEST_F(LoadSettingsTest, TheFileBesideTheProgramWinsWhenItsFolderTakesNewFiles) {
  WriteSettings("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 20\r\n");
  WriteSettings("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 25\r\n", kPerUserFile);
  // Both files exist, so what decides is whether the program folder accepts new files, not which
  // files are there.
  EXPECT_EQ(Load().Interval, 20);
}

// A program in a drive's root has the root as its folder: the file beside it is C:\ and its name,
// and the music dialog starts in the root rather than in the drive's current folder.
TEST_F(LoadSettingsTest, AProgramInADriveRootKeepsTheRootsBackslash) {
  SettingsEnvironment environment = Environment();
  environment.programFolder = "C:\\";
  const SettingsFileLocation location = LocateSettingsFile(environment);
  // The root already ends in a backslash, so joining folder and name must not add another.
  EXPECT_EQ(location.readPath, "C:\\ヴァントール.ini");
  EXPECT_EQ(location.writeFolder, "C:\\");
  Settings settings;
  LoadSettings(environment, settings, pictures);
  EXPECT_EQ(settings.BgmFolder, "C:\\");
}

}  // namespace
}  // namespace vantor::settings
