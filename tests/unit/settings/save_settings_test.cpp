// SaveSettings: the bytes of a new file, what the window's controls give, failures reported, the per-user place.
#include "settings/save_settings.h"

#include "settings/load_settings.h"
#include "unit/settings/settings_fixture.h"

namespace vantor::settings {
namespace {

// Checks SaveSettings by the bytes it leaves on the fake disk and by the outcome it returns. The
// constructor gives Settings and the window differing values for the interval, colour and track
// count, so the text written shows which source was used. The window supplies those and the image
// folder, and Settings the rest. A save also writes window values back into Settings, which
// matters when one test saves repeatedly. Trouble with the file as a whole is reported in failure,
// while values that cannot be stored are listed by key in keysNotStored, and the other keys are
// still written.
class SaveSettingsTest : public SettingsFixture {
 protected:
  SaveSettingsTest() {
    // Odd effects on and even ones off, so that a shift by one key would change the file.
    for (int e = 1; e <= 16; ++e) settings.EffectOn[e] = static_cast<std::int16_t>(e % 2);
    settings.ImageOrder = 0;
    settings.ImageSize = 1;
    settings.Interval = 99;   // the scroll bar's value is written instead
    settings.BackColor = 5;   // and the colour sample's
    // The 2 and the -1 show that a kind's number is written as it stands and not reduced to on or
    // off.
    settings.ImageKind = {1, 0, 1, 1, 1, 0, 2, -1};
    settings.BgmKind = 1;
    // Differs from the "3" of the track box, and is the value that must survive a track box text
    // too large for the field.
    settings.BgmRepeat = 7;
    settings.BgmFile = "D:\\曲\\song.mp3";
    settings.EffectMode = 0;
    window = {30, 16777215, "C:\\写真", "3"};
  }
  Settings settings;
  SettingsWindowValues window;
};

// Most numbers have a blank where a minus sign would go, as in "= 2" beside "=-1". The Effect keys
// are written without the blank, and so are the texts.
constexpr const char* kExpectedNewFile =
    "[Section]\r\n画像ﾁｪﾝｼﾞ= 0\r\n画像のｻｲｽﾞ= 1\r\nｲﾝﾀｰﾊﾞﾙ= 30\r\n背景色= 16777215\r\n画像のﾌｫﾙﾀﾞ=C:\\写真\r\n"
    "画像種類_0= 1\r\n画像種類_1= 0\r\n画像種類_2= 1\r\n画像種類_3= 1\r\n画像種類_4= 1\r\n画像種類_5= 0\r\n"
    "画像種類_6= 2\r\n画像種類_7=-1\r\nBGM区分= 1\r\nBGMﾘﾋﾟｰﾄ= 3\r\n"
    "BGMﾌｧｲﾙ=D:\\曲\\song.mp3\r\nEffect_01=1\r\nEffect_02=0\r\nEffect_03=1\r\nEffect_04=0\r\nEffect_05=1\r\n"
    "Effect_06=0\r\nEffect_07=1\r\nEffect_08=0\r\nEffect_09=1\r\nEffect_10=0\r\nEffect_11=1\r\nEffect_12=0\r\n"
    "Effect_13=1\r\nEffect_14=0\r\nEffect_15=1\r\nEffect_16=0\r\n処理形態= 0\r\n";

TEST_F(SaveSettingsTest, NewFileHoldsEveryKeyInTableOrderInShiftJis) {
  EXPECT_TRUE(SaveSettings(Environment(), settings, window).Saved());
  EXPECT_EQ(Utf8(files.Contents(kBesideFile)), kExpectedNewFile);
  // A save also brings Settings up to date: the folder caption and the track box's number end up
  // in its fields.
  EXPECT_EQ(settings.ImageFolder, "C:\\写真");
  EXPECT_EQ(settings.BgmRepeat, 3);
  // All keys go out in a single replacement of the file, not one for each key.
  EXPECT_EQ(files.replaceCount, 1);
}

TEST_F(SaveSettingsTest, WhatIsSavedLoadsBack) {
  window.folderCaption = "";
  ASSERT_TRUE(SaveSettings(Environment(), settings, window).Saved());
  // Without this file on the disk the load would empty BgmFile and the comparison below would
  // fail.
  files.AddFile("D:\\曲\\song.mp3");
  Settings loaded;
  catalogue::PictureList pictures;
  LoadSettings(Environment(), loaded, pictures);
  EXPECT_EQ(loaded.ImageOrder, 0);
  EXPECT_EQ(loaded.Interval, 30);
  EXPECT_EQ(loaded.BackColor, 16777215);
  EXPECT_EQ(loaded.ImageKind, settings.ImageKind);
  EXPECT_EQ(loaded.BgmFile, settings.BgmFile);
  EXPECT_EQ(loaded.EffectOn, settings.EffectOn);
  EXPECT_EQ(loaded.EffectMode, 0);
}

// A file written before the added kinds existed reads them as on; saving it unchanged adds their
// four keys after the section's last line and leaves every other byte as it was.
TEST_F(SaveSettingsTest, AFileWithTheFirstFourKindsOnlyGainsTheAddedKeysAndNothingElse) {
  const std::string old =
      "[Section]\r\n画像ﾁｪﾝｼﾞ= 0\r\n画像のｻｲｽﾞ= 1\r\nｲﾝﾀｰﾊﾞﾙ= 30\r\n背景色= 16777215\r\n画像のﾌｫﾙﾀﾞ=\r\n"
      "画像種類_0= 1\r\n画像種類_1= 0\r\n画像種類_2= 1\r\n画像種類_3= 1\r\nBGM区分= 0\r\nBGMﾘﾋﾟｰﾄ= 3\r\n"
      "BGMﾌｧｲﾙ=\r\nEffect_01=1\r\nEffect_02=0\r\nEffect_03=1\r\nEffect_04=0\r\nEffect_05=1\r\n"
      "Effect_06=0\r\nEffect_07=1\r\nEffect_08=0\r\nEffect_09=1\r\nEffect_10=0\r\nEffect_11=1\r\nEffect_12=0\r\n"
      "Effect_13=1\r\nEffect_14=0\r\nEffect_15=1\r\nEffect_16=0\r\n処理形態= 0\r\n";
  WriteSettings(old);
  Settings loaded;
  catalogue::PictureList pictures;
  LoadSettings(Environment(), loaded, pictures);
  EXPECT_EQ(loaded.ImageKind, (catalogue::ImageKinds{1, 0, 1, 1, 1, 1, 1, 1}));
  // The window repeats the interval, colour, folder and track count the old text already holds, so
  // the four added keys are the only difference a save may make.
  ASSERT_TRUE(SaveSettings(Environment(), loaded, {30, 16777215, "", "3"}).Saved());
  EXPECT_EQ(Utf8(files.Contents(kBesideFile)),
            old + "画像種類_4= 1\r\n画像種類_5= 1\r\n画像種類_6= 1\r\n画像種類_7= 1\r\n");
}

TEST_F(SaveSettingsTest, TrackBoxRules) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3", "BGMﾘﾋﾟｰﾄ= 3"}, {"", "BGMﾘﾋﾟｰﾄ= 0"}, {"x", "BGMﾘﾋﾟｰﾄ= 0"}, {"70000", "BGMﾘﾋﾟｰﾄ= 7"}};
  for (const auto& [text, line] : cases) {
    // Set again in each round because a save stores the track box's number here. Otherwise
    // "70000", which leaves the field alone, would find the 0 from "x" instead of 7.
    settings.BgmRepeat = 7;
    window.trackBoxText = text;
    ASSERT_TRUE(SaveSettings(Environment(), settings, window).Saved());
    // The line ends on both sides make this match a whole line; "= 3" alone would also be found in
    // "= 30".
    EXPECT_NE(Utf8(files.Contents(kBesideFile)).find("\r\n" + line + "\r\n"), std::string::npos) << text;
  }
}

TEST_F(SaveSettingsTest, ForeignLinesAndSectionsStayAsTheyWere) {
  // The lines end in LF only. The replaced interval keeps its LF, while added lines get CR LF.
  // Searching with rfind from position 0 tests just the beginning of the text, so the remaining
  // added keys need not be spelled out.
  files.AddFile(kBesideFile, Sjis("; mine\n[Other]\nx = 1 \n[Section]\nｲﾝﾀｰﾊﾞﾙ=5\nextra=keep\n"));
  ASSERT_TRUE(SaveSettings(Environment(), settings, window).Saved());
  const std::string text = Utf8(files.Contents(kBesideFile));
  // Known keys are replaced where they stand, new ones follow the section's last line.
  EXPECT_EQ(text.rfind("; mine\n[Other]\nx = 1 \n[Section]\nｲﾝﾀｰﾊﾞﾙ= 30\nextra=keep\n画像ﾁｪﾝｼﾞ= 0\r\n", 0), 0u)
      << text;
}

TEST_F(SaveSettingsTest, AReadOnlyOrLockedFileIsReportedAndKept) {
  WriteSettings("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 5\r\n");
  const std::string before = files.Contents(kBesideFile);
  // A read-only file can still be read, so the save gets as far as the replacement and fails
  // there. The locked file further down already fails at reading.
  files.MakeReadOnly(kBesideFile);
  EXPECT_EQ(SaveSettings(Environment(), settings, window).failure, SaveFailure::FileNotReplaced);
  EXPECT_EQ(files.Contents(kBesideFile), before);

  testing_support::FakeFileSystem lockedDisk;
  // Swapping in a new disk clears the read-only mark and starts replaceCount at 0. The fixture's
  // folders go with the old disk, so the program folder is added again.
  std::swap(files, lockedDisk);
  files.AddFolder(kProgramFolder);
  WriteSettings("[Section]\r\nｲﾝﾀｰﾊﾞﾙ= 5\r\n");
  files.LockFile(kBesideFile);  // unknown lines must not be lost by writing without them
  EXPECT_EQ(SaveSettings(Environment(), settings, window).failure, SaveFailure::FileUnreadable);
  EXPECT_EQ(files.replaceCount, 0);
}

TEST_F(SaveSettingsTest, APathCodePage932CannotHoldIsReportedAndItsKeyKept) {
  WriteSettings("[Section]\r\nBGMﾌｧｲﾙ=D:\\old.mp3\r\n");
  settings.BgmFile = "D:\\\xF0\x9F\x8E\xB5.mp3";  // U+1F3B5
  const SaveOutcome outcome = SaveSettings(Environment(), settings, window);
  // The file itself was replaced, so failure stays None; the one key left out is enough to make
  // Saved() false.
  EXPECT_EQ(outcome.failure, SaveFailure::None);
  EXPECT_EQ(outcome.keysNotStored, std::vector<std::string>{"BGMﾌｧｲﾙ"});
  EXPECT_FALSE(outcome.Saved());
  const std::string text = Utf8(files.Contents(kBesideFile));
  EXPECT_NE(text.find("BGMﾌｧｲﾙ=D:\\old.mp3\r\n"), std::string::npos);
  EXPECT_NE(text.find("処理形態= 0"), std::string::npos);  // the others are written all the same
}

// A value holding a line end or NUL would add or cut lines of the file: it is refused, its key
// keeps its old line, and the file holds no line the value smuggled in.
TEST_F(SaveSettingsTest, AValueHoldingCrLfOrNulIsReportedAndItsKeyKept) {
  // The first value would add a second interval line if it were written as it is. The last one
  // needs its length of 6, since a string built from the plain literal would end at the NUL.
  for (const std::string& bad : {std::string("C:\\a\r\nｲﾝﾀｰﾊﾞﾙ= 99"), std::string("C:\\a\nx=1"),
                                  std::string("C:\\a\rx=1"), std::string("C:\\a\0b", 6)}) {
    // Written afresh in each round, so that every bad value meets the old folder line and nothing
    // from the save before.
    WriteSettings("[Section]\r\n画像のﾌｫﾙﾀﾞ=C:\\old\r\n");
    window.folderCaption = bad;
    EXPECT_EQ(SaveSettings(Environment(), settings, window).keysNotStored, std::vector<std::string>{"画像のﾌｫﾙﾀﾞ"});
    const std::string text = Utf8(files.Contents(kBesideFile));
    EXPECT_NE(text.find("画像のﾌｫﾙﾀﾞ=C:\\old\r\n"), std::string::npos) << text;
    // A 99 could only come from the refused value, because the interval is written from the window
    // as 30.
    EXPECT_EQ(text.find("99"), std::string::npos) << text;
    EXPECT_EQ(text.find("x=1"), std::string::npos) << text;
    EXPECT_EQ(text.find('\0'), std::string::npos);
  }
}

TEST_F(SaveSettingsTest, GoesToThePerUserFolderWhenTheProgramFolderTakesNoNewFile) {
  files.RefuseNewFilesIn(kProgramFolder);
  WriteSettings("[Section]\r\nkeep=me\r\n");
  ASSERT_TRUE(SaveSettings(Environment(), settings, window).Saved());
  // The file beside the program is only the source here: its lines are carried into the per-user
  // file, and it keeps its own bytes.
  EXPECT_EQ(Utf8(files.Contents(kBesideFile)), "[Section]\r\nkeep=me\r\n");
  const std::string perUser = Utf8(files.Contents(kPerUserFile));
  EXPECT_EQ(perUser.rfind("[Section]\r\nkeep=me\r\n画像ﾁｪﾝｼﾞ= 0\r\n", 0), 0u) << perUser;
}

TEST_F(SaveSettingsTest, WithoutAPerUserFolderAFolderThatTakesNoFileIsReported) {
  files.RefuseNewFilesIn(kProgramFolder);
  SettingsEnvironment environment = Environment();
  // With no per-user folder to turn to, the save is left with the program folder, which refuses
  // the new file.
  environment.appDataFolder.clear();
  EXPECT_EQ(SaveSettings(environment, settings, window).failure, SaveFailure::FileNotReplaced);
  EXPECT_FALSE(files.Exists(kBesideFile));
}

TEST_F(SaveSettingsTest, APerUserFolderThatCannotBeMadeIsReported) {
  files.RefuseNewFilesIn(kProgramFolder);
  files.AddFile("C:\\Users\\u\\AppData\\Roaming\\ヴァントール");  // a file where the folder would go
  EXPECT_EQ(SaveSettings(Environment(), settings, window).failure, SaveFailure::FolderNotCreated);
  EXPECT_FALSE(files.Exists(kPerUserFile));
}

}  // namespace
}  // namespace vantor::settings
