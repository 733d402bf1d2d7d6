#include "config_ui/settings_window_model.h"

#include <gtest/gtest.h>

#include <deque>

#include "fakes/fake_file_system.h"
#include "platform/shift_jis_codec.h"
#include "settings/load_settings.h"

namespace vantor::config_ui {
namespace {

using M = MarkPicture;

class CountingPump : public platform::EventPump {
 public:
  std::function<void()> onPump;
  int pumps = 0;
  void ProcessPendingEvents() override {
    ++pumps;
    if (onPump) onPump();
  }
};

class FakeServices : public SettingsWindowServices {
 public:
  std::deque<std::optional<std::string>> folderAnswers, musicAnswers;
  std::optional<std::int32_t> colorAnswer;
  std::int32_t colorAsked = -1;
  std::string musicFolderAsked;
  std::map<std::string, gfx::Surface> pictures;  // full path -> decoded picture
  std::vector<std::string> loadedPaths, saveFailures, opened;
  int busyChanges = 0;

  std::optional<std::string> ChooseFolder() override {
    auto a = folderAnswers.front();
    folderAnswers.pop_front();
    return a;
  }
  std::optional<std::string> ChooseMusicFile(const std::string& folder) override {
    musicFolderAsked = folder;
    auto a = musicAnswers.front();
    musicAnswers.pop_front();
    return a;
  }
  std::optional<std::int32_t> PickColor(std::int32_t initial) override {
    colorAsked = initial;
    return colorAnswer;
  }
  bool LoadPicture(const std::string& path, gfx::Surface& out) override {
    loadedPaths.push_back(path);
    auto it = pictures.find(path);
    if (it == pictures.end()) return false;
    out = it->second;
    return true;
  }
  std::string FileNameOf(const std::string& path) override { return path.substr(path.find_last_of('\\') + 1); }
  void SetBusyPointer(bool) override { ++busyChanges; }
  void OpenHomePage(const std::string& a) override { opened.push_back(a); }
  void ShowSaveFailed(const std::string& path) override { saveFailures.push_back(path); }
};

// A program folder with a settings file, a picture folder, and the window loaded from them.
class SettingsWindowTest : public testing::Test {
 protected:
  testing_support::FakeFileSystem files;
  CountingPump pump;
  FakeServices services;
  settings::Settings record;
  catalogue::PictureList pictures;
  settings::SettingsEnvironment env{files, platform::TheShiftJisCodec(), pump, "C:\\Program", ""};

  void SetUp() override {
    files.AddFolder("C:\\Program");
    files.AddFolder("C:\\Pics");
  }
  void WriteSettings(const std::string& utf8Lines) {
    std::string sjis;
    ASSERT_TRUE(platform::TheShiftJisCodec().FromUtf8("[Section]\r\n" + utf8Lines, sjis));
    files.AddFile("C:\\Program\\ヴァントール.ini", sjis);
  }
  std::string SettingsText() {
    std::string utf8;
    EXPECT_TRUE(platform::TheShiftJisCodec().ToUtf8(files.Contents("C:\\Program\\ヴァントール.ini"), utf8));
    return utf8;
  }
  SettingsWindowModel& Open() {
    settings::LoadSettings(env, record, pictures);
    model = std::make_unique<SettingsWindowModel>(record, pictures, env, services);
    model->Load();
    return *model;
  }
  std::unique_ptr<SettingsWindowModel> model;
};

TEST_F(SettingsWindowTest, WithoutSettingsFileEveryControlShowsTheDefaults) {
  SettingsWindowModel& w = Open();
  EXPECT_EQ(w.OrderMarks(), (std::array<M, 2>{M::Off, M::On}));       // random
  EXPECT_EQ(w.SizeMarks(), (std::array<M, 2>{M::Off, M::On}));        // full screen
  EXPECT_EQ(w.IntervalText(), "15秒");
  EXPECT_EQ(w.ColorSample(), 0);
  EXPECT_TRUE(w.ListLines().empty());
  EXPECT_EQ(w.CountText(), "");
  EXPECT_EQ(w.FolderCaption(), "");
  EXPECT_EQ(w.PreviewSizeText(), "");
  EXPECT_EQ(w.KindMarks(), (std::array<M, 4>{M::On, M::On, M::On, M::On}));
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(w.EffectMarks()[n], M::On) << n;
  EXPECT_EQ(w.MusicMarks(), (std::array<M, 3>{M::On, M::Off, M::Off}));  // なし
  EXPECT_EQ(w.TrackText(), "");
  EXPECT_FALSE(w.TrackBoxEnabled());
  EXPECT_FALSE(w.MusicFileButtonEnabled());
  EXPECT_EQ(w.EffectModeMarks(), (std::array<M, 3>{M::Off, M::Off, M::On}));  // 全てをﾗﾝﾀﾞﾑ
  EXPECT_EQ(w.MusicFileCaption(), "");
  ASSERT_EQ(w.TrackEntries().size(), 31u);
  EXPECT_EQ(w.TrackEntries()[0], "");
  EXPECT_EQ(w.TrackEntries()[30], "30");
}

TEST_F(SettingsWindowTest, LoadShowsMusicStatesAndMarksWithoutPictureForOddValues) {
  files.AddFile("C:\\Music\\song.mp3");
  struct Case { std::string lines; std::array<M, 3> music; bool track, fileButton; std::string trackText; };
  for (const Case& c : std::initializer_list<Case>{
           {"BGM区分= 1\r\nBGMﾘﾋﾟｰﾄ= 5\r\n", {M::Off, M::On, M::Off}, true, false, "5"},
           {"BGM区分= 2\r\nBGMﾌｧｲﾙ=C:\\Music\\song.mp3\r\n", {M::Off, M::Off, M::On}, false, true, ""},
           {"BGM区分= 3\r\n", {M::Off, M::Off, M::Off}, false, false, ""}}) {
    WriteSettings(c.lines + "画像ﾁｪﾝｼﾞ= 2\r\nEffect_05=7\r\n処理形態= 5\r\nｲﾝﾀｰﾊﾞﾙ= 120\r\n");
    record = {};
    SettingsWindowModel& w = Open();
    EXPECT_EQ(w.MusicMarks(), c.music) << c.lines;
    EXPECT_EQ(w.TrackBoxEnabled(), c.track) << c.lines;
    EXPECT_EQ(w.MusicFileButtonEnabled(), c.fileButton) << c.lines;
    EXPECT_EQ(w.TrackText(), c.trackText) << c.lines;
    EXPECT_EQ(w.OrderMarks(), (std::array<M, 2>{M::None, M::None}));
    EXPECT_EQ(w.EffectMarks()[5], M::None);
    EXPECT_EQ(w.EffectModeMarks(), (std::array<M, 3>{M::Off, M::Off, M::Off}));
    EXPECT_EQ(w.IntervalText(), "10秒");  // the scroll bar cannot take 120 and keeps its design value
  }
}

TEST_F(SettingsWindowTest, LoadListsEveryPictureByNameAndCountsThem) {
  for (int i = 0; i < 20; ++i) files.AddFile("C:\\Pics\\p" + std::to_string(i + 10) + ".jpg");
  files.AddFolder("C:\\Pics\\a");
  files.AddFolder("C:\\Pics\\b");
  files.AddFile("C:\\Pics\\a\\same.gif");
  files.AddFile("C:\\Pics\\b\\same.gif");
  files.AddFile("C:\\Pics\\c.bmp");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  ASSERT_EQ(w.ListLines().size(), 23u);
  EXPECT_EQ(w.CountText(), "23");
  EXPECT_EQ(std::count(w.ListLines().begin(), w.ListLines().end(), "same.gif"), 2);
  EXPECT_EQ(w.FolderCaption(), "C:\\Pics");
}

TEST_F(SettingsWindowTest, KindPressFlipsTheKindAndRescansSorted) {
  files.AddFile("C:\\Pics\\c.jpg");
  files.AddFile("C:\\Pics\\a.jpg");
  files.AddFile("C:\\Pics\\b.jpg");
  files.AddFile("C:\\Pics\\e.gif");
  files.AddFile("C:\\Pics\\d.gif");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n画像種類_1= 0\r\n");
  SettingsWindowModel& w = Open();
  EXPECT_EQ(w.CountText(), "3");
  w.PressKind(1);
  EXPECT_EQ(w.KindMarks()[1], M::On);
  EXPECT_EQ(w.ListLines(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.gif", "e.gif"}));
  EXPECT_EQ(w.CountText(), "5");
  w.PressKind(1);
  EXPECT_EQ(record.ImageKind[1], 0);
  EXPECT_EQ(w.CountText(), "3");
  for (int k : {0, 2, 3}) w.PressKind(k);  // every kind off: empty list, empty count
  EXPECT_TRUE(w.ListLines().empty());
  EXPECT_EQ(w.CountText(), "");
}

TEST_F(SettingsWindowTest, KindPressWithoutFolderChangesOnlyTheMark) {
  files.AddFile("C:\\Pics\\a.jpg");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  w.PressFolderButton(1);  // clear: empty folder label
  w.PressKind(2);
  EXPECT_EQ(record.ImageKind[2], 0);
  EXPECT_EQ(w.KindMarks()[2], M::Off);
  EXPECT_TRUE(w.ListLines().empty());
}

TEST_F(SettingsWindowTest, SingleChoiceGroupsAndEffects) {
  SettingsWindowModel& w = Open();
  w.PressOrder(0);
  w.PressSize(0);
  EXPECT_EQ(record.ImageOrder, 0);
  EXPECT_EQ(w.SizeMarks(), (std::array<M, 2>{M::On, M::Off}));
  w.PressMusicKind(1);
  EXPECT_TRUE(w.TrackBoxEnabled());
  EXPECT_FALSE(w.MusicFileButtonEnabled());
  w.PressMusicKind(2);
  EXPECT_FALSE(w.TrackBoxEnabled());
  EXPECT_TRUE(w.MusicFileButtonEnabled());
  w.PressMusicKind(0);
  EXPECT_FALSE(w.TrackBoxEnabled() || w.MusicFileButtonEnabled());
  EXPECT_EQ(w.MusicMarks(), (std::array<M, 3>{M::On, M::Off, M::Off}));
  w.PressEffect(7);
  EXPECT_EQ(record.EffectOn[7], 0);
  EXPECT_EQ(w.EffectMarks()[7], M::Off);
  w.PressEffectMode(0);
  EXPECT_EQ(record.EffectMode, 0);
  EXPECT_EQ(w.EffectModeMarks(), (std::array<M, 3>{M::On, M::Off, M::Off}));
  w.SetInterval(100);
  EXPECT_EQ(w.IntervalText(), "99秒");
  EXPECT_EQ(record.Interval, 15);  // the scroll bar holds it until OK
}

TEST_F(SettingsWindowTest, ChoosingAFolderCountsUpInListingOrder) {
  files.AddFile("C:\\New\\z.jpg");
  files.AddFolder("C:\\New\\sub");
  files.AddFile("C:\\New\\sub\\b.gif");
  files.AddFile("C:\\New\\sub\\a.gif");
  files.AddFile("C:\\New\\m.jpg");
  files.AddFile("C:\\New\\n.jpg");
  SettingsWindowModel& w = Open();
  std::vector<std::string> counts;
  pump.onPump = [&] {
    if (counts.empty() || counts.back() != w.CountText()) counts.push_back(w.CountText());
  };
  services.folderAnswers = {std::string("C:\\New")};
  w.PressFolderButton(0);
  EXPECT_EQ(counts, (std::vector<std::string>{"", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(w.ListLines(), (std::vector<std::string>{"z.jpg", "b.gif", "a.gif", "m.jpg", "n.jpg"}));
  EXPECT_EQ(w.FolderCaption(), "C:\\New");
  services.folderAnswers = {std::string("C:\\Pics")};  // a folder without pictures shows 0
  w.PressFolderButton(0);
  EXPECT_EQ(w.CountText(), "0");
}

TEST_F(SettingsWindowTest, CancellingTheFolderDialogKeepsTheFolder) {
  files.AddFile("C:\\Pics\\a.jpg");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  services.folderAnswers = {std::nullopt};
  w.PressFolderButton(0);
  EXPECT_EQ(w.FolderCaption(), "C:\\Pics");
  EXPECT_EQ(w.ListLines().size(), 1u);
}

TEST_F(SettingsWindowTest, NothingStartsASecondWalkOrSavesDuringAWalk) {
  files.AddFile("C:\\New\\a.jpg");
  files.AddFile("C:\\New\\b.jpg");
  SettingsWindowModel& w = Open();
  int nested = 0;
  pump.onPump = [&] {
    if (!w.Busy()) return;
    ++nested;
    w.PressKind(0);          // refused
    w.PressFolderButton(0);  // refused: no second dialog is asked for
    EXPECT_FALSE(w.PressOk());
  };
  services.folderAnswers = {std::string("C:\\New")};
  w.PressFolderButton(0);
  EXPECT_GT(nested, 0);
  EXPECT_EQ(record.ImageKind[0], 1);
  EXPECT_FALSE(files.Exists("C:\\Program\\ヴァントール.ini"));
  EXPECT_FALSE(w.Busy());
  EXPECT_TRUE(w.PressOk());
}

TEST_F(SettingsWindowTest, PreviewShowsTheListedFileItselfFittedIntoTheBox) {
  files.AddFolder("C:\\Pics\\sub");
  files.AddFile("C:\\Pics\\sub\\wide.jpg");
  files.AddFile("C:\\Pics\\tall.jpg");
  files.AddFile("C:\\Pics\\wide.jpg");  // same name in the top folder: must not be shown instead
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  services.pictures["C:\\Pics\\sub\\wide.jpg"] = gfx::Surface(1024, 768, gfx::MakePixel(200, 10, 10));
  services.pictures["C:\\Pics\\tall.jpg"] = gfx::Surface(300, 600, gfx::MakePixel(10, 200, 10));
  SettingsWindowModel& w = Open();
  ASSERT_EQ(w.ListLines(), (std::vector<std::string>{"wide.jpg", "tall.jpg", "wide.jpg"}));
  w.SelectListLine(0);
  EXPECT_EQ(services.loadedPaths.back(), "C:\\Pics\\sub\\wide.jpg");
  EXPECT_EQ(w.PreviewSizeText(), "1024 * 768");
  EXPECT_EQ(w.Preview().width, 100);
  EXPECT_EQ(w.Preview().height, 75);
  EXPECT_EQ(w.Preview().image.at(50, 40), gfx::MakePixel(200, 10, 10));
  EXPECT_TRUE(w.Preview().visible && w.Preview().framed);
  w.SelectListLine(2);  // not decodable: the last loaded picture stays
  EXPECT_EQ(w.PreviewSizeText(), "1024 * 768");
  w.SelectListLine(1);
  EXPECT_EQ(w.PreviewSizeText(), "300 * 600");
  w.PressFolderButton(1);  // clear: list, count, folder and preview go; the size text stays
  EXPECT_EQ(w.Preview().width, 100);
  EXPECT_FALSE(w.Preview().framed);
  EXPECT_EQ(w.PreviewSizeText(), "300 * 600");
  EXPECT_TRUE(w.ListLines().empty() && w.CountText().empty() && w.FolderCaption().empty());
}

TEST(FitPreviewTest, KeepsProportionsAndEnlargesSmallPictures) {
  struct Case { int w, h, pw, ph; };
  for (const Case& c : std::initializer_list<Case>{
           {1024, 768, 100, 75}, {300, 600, 50, 100}, {64, 64, 100, 100}, {45, 41, 100, 91}, {1000, 5, 100, 0},
           // rounded, not cut: 66.7 is 67 and 1.5 goes to the even 2
           {300, 200, 100, 67}, {200, 300, 67, 100}, {200, 3, 100, 2}, {3, 200, 2, 100}}) {
    const PreviewSize s = FitPreview(c.w, c.h);
    EXPECT_EQ(s.width, c.pw) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, c.ph) << c.w << "x" << c.h;
  }
}

TEST_F(SettingsWindowTest, PreviewBeforeAnyLoadShowsTheEmptyBlackLoader) {
  files.AddFile("C:\\Pics\\broken.jpg");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  w.SelectListLine(0);
  EXPECT_EQ(w.PreviewSizeText(), "45 * 41");
  EXPECT_EQ(w.Preview().height, 91);
  EXPECT_EQ(w.Preview().image.at(10, 10), 0u);
}

TEST_F(SettingsWindowTest, MusicFileAndColourDialogs) {
  SettingsWindowModel& w = Open();
  w.PressMusicKind(2);
  services.musicAnswers = {std::string("D:\\music\\a.mp3"), std::nullopt};
  w.PressMusicFileButton();
  EXPECT_EQ(w.MusicFileCaption(), "D:\\music\\a.mp3");
  w.PressMusicFileButton();  // cancelled: nothing changes
  EXPECT_EQ(services.musicFolderAsked, "D:\\music");
  EXPECT_EQ(record.BgmFile, "D:\\music\\a.mp3");
  services.colorAnswer = 0x00336699;
  w.PressColorButton();
  EXPECT_EQ(w.ColorSample(), 0x00336699);
  services.colorAnswer.reset();
  w.PressColorButton();
  EXPECT_EQ(services.colorAsked, 0x00336699);
  EXPECT_EQ(w.ColorSample(), 0x00336699);
}

TEST_F(SettingsWindowTest, OkWritesEveryKeyFromTheControls) {
  SettingsWindowModel& w = Open();
  w.SetInterval(42);
  services.colorAnswer = 0x00FF8000;
  w.PressColorButton();
  w.PressMusicKind(1);
  w.SetTrackText("3");
  w.PressEffect(16);
  ASSERT_TRUE(w.PressOk());
  const std::string text = SettingsText();
  for (const char* line : {"ｲﾝﾀｰﾊﾞﾙ= 42\r\n", "背景色= 16744448\r\n", "BGM区分= 1\r\n", "BGMﾘﾋﾟｰﾄ= 3\r\n",
                           "Effect_16=0\r\n", "Effect_01=1\r\n", "画像のﾌｫﾙﾀﾞ=\r\n", "処理形態= 2\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_LT(text.find("画像ﾁｪﾝｼﾞ"), text.find("処理形態"));
}

// OK saves the folder the window shows: the one just chosen, and none once the list was cleared.
TEST_F(SettingsWindowTest, OkSavesTheFolderTheWindowShows) {
  files.AddFile("C:\\Pics\\a.jpg");
  files.AddFile("C:\\New\\b.jpg");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  services.folderAnswers = {std::string("C:\\New")};
  w.PressFolderButton(0);
  ASSERT_TRUE(w.PressOk());
  EXPECT_NE(SettingsText().find("画像のﾌｫﾙﾀﾞ=C:\\New\r\n"), std::string::npos) << SettingsText();
  EXPECT_EQ(record.ImageFolder, "C:\\New");
  w.PressFolderButton(1);
  ASSERT_TRUE(w.PressOk());
  EXPECT_NE(SettingsText().find("画像のﾌｫﾙﾀﾞ=\r\n"), std::string::npos) << SettingsText();
  EXPECT_EQ(record.ImageFolder, "");
}

TEST_F(SettingsWindowTest, FailedSaveIsReportedAndTheWindowStaysOpen) {
  files.RefuseNewFilesIn("C:\\Program");
  files.RefuseNewFilesIn("C:\\Program\\");
  SettingsWindowModel& w = Open();  // no per-user folder here, so there is nowhere to write
  EXPECT_FALSE(w.PressOk());
  ASSERT_EQ(services.saveFailures.size(), 1u);
  EXPECT_NE(services.saveFailures[0].find("ヴァントール.ini"), std::string::npos);
}

TEST_F(SettingsWindowTest, CancelWritesNothingAndTheLinkOpensTheHomePage) {
  WriteSettings("Effect_03=1\r\n");
  const std::string before = files.Contents("C:\\Program\\ヴァントール.ini");
  SettingsWindowModel& w = Open();
  w.PressEffect(3);
  w.PressKind(0);
  w.PressLink();
  EXPECT_EQ(services.opened, (std::vector<std::string>{kHomePageAddress}));
  model.reset();  // the window closes without OK
  EXPECT_EQ(files.Contents("C:\\Program\\ヴァントール.ini"), before);
}

}  // namespace
}  // namespace vantor::config_ui
