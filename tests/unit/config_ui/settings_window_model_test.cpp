/*
 * Drives a SettingsWindowModel without a real window: the tests press its controls, then check the
 * marks, captions and list it reports, the settings record it edits and the file it writes to a
 * fake file system. The fixture owns the record, the picture list, the environment and the fakes,
 * and the model is built over them, so a test can look at the very record the model changes. The
 * settings file and the pictures of the saved folder must be in place before Open(), and dialog
 * answers before the press that asks for them. A hook on the event pump lets a test look at the
 * window, or press it, while a folder walk is still running.
 */
#include "config_ui/settings_window_model.h"

#include <gtest/gtest.h>

#include <deque>

#include "fakes/fake_clock.h"
#include "fakes/fake_file_system.h"
#include "platform/shift_jis_codec.h"
#include "config_ui/save_failure_message.h"
#include "settings/load_settings.h"

namespace vantor::config_ui {
namespace {

using M = MarkPicture;

// The hook runs inside the caller's own loop, so it sees the model in the middle of a walk and may
// call back into it.
class CountingPump : public platform::EventPump {
 public:
  std::function<void()> onPump;
  int pumps = 0;
  void ProcessPendingEvents() override {
    ++pumps;
    // Most tests set no hook, and calling an empty std::function would throw.
    if (onPump) onPump();
  }
};

// Stands in for the dialogs, the picture decoder and the browser. Answers are set beforehand, and
// the calls are recorded for the test to check.
class FakeServices : public SettingsWindowServices {
 public:
  // Answers are taken from the front, one for each dialog, and nullopt means the dialog was
  // cancelled. A test must queue an answer for each dialog it lets open, since front() needs a
  // deque that is not empty.
  std::deque<std::optional<std::string>> folderAnswers, musicAnswers;
  std::optional<std::int32_t> colorAnswer;
  // Starts at -1, so a picker that was never opened can be told from one opened on black, which is
  // 0.
  std::int32_t colorAsked = -1;
  std::string musicFolderAsked;
  std::map<std::string, gfx::Surface> pictures;  // full path -> decoded picture
  std::map<std::string, std::pair<int, int>> ownSizes;  // of pictures decoded at the preview's size
  std::vector<std::string> loadedPaths, saveFailures, saveReasons, opened;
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
  std::optional<PreviewPicture> LoadPicture(const std::string& path) override {
    // Recorded before the lookup, so a path that cannot be decoded shows up here too.
    loadedPaths.push_back(path);
    auto it = pictures.find(path);
    // A path without an entry acts as a file that cannot be decoded.
    if (it == pictures.end()) return std::nullopt;
    const auto own = ownSizes.find(path);  // a large picture comes at the preview's size
    if (own != ownSizes.end()) return PreviewPicture{it->second, own->second.first, own->second.second};
    return PreviewPicture{it->second, it->second.width(), it->second.height()};
  }
  // The flag is ignored: switching the pointer on and back off counts as two changes.
  void SetBusyPointer(bool) override { ++busyChanges; }
  void OpenHomePage(const std::string& a) override { opened.push_back(a); }
  void ShowSaveFailed(const std::string& path, const std::string& reason) override {
    saveFailures.push_back(path);
    saveReasons.push_back(reason);
  }
};

// The lines the list shows, as the view draws them one by one.
std::vector<std::string> Lines(const SettingsWindowModel& w) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < w.ListSize(); ++i) lines.emplace_back(w.ListLine(i));
  return lines;
}

// A program folder with a settings file, a picture folder, and the window loaded from them.
class SettingsWindowTest : public testing::Test {
 protected:
  // Files and pump stand before env because its initialiser uses them, and members are initialised
  // in the order they are declared.
  testing_support::FakeFileSystem files;
  CountingPump pump;
  FakeServices services;
  fakes::FakeClock clock;
  std::string homePage = "https://home.example/vantor";
  settings::Settings record;
  catalogue::PictureList pictures;
  settings::SettingsEnvironment env{files, platform::TheShiftJisCodec(), pump, "C:\\Program", ""};

  void SetUp() override {
    files.AddFolder("C:\\Program");
    files.AddFolder("C:\\Pics");
  }
  // Puts the section header in front and stores the text as Shift_JIS. Callers end each line with
  // \r\n themselves. The function must return void for ASSERT_TRUE, and a failure there leaves
  // only this helper, not the calling test.
  void WriteSettings(const std::string& utf8Lines) {
    std::string sjis;
    ASSERT_TRUE(platform::TheShiftJisCodec().FromUtf8("[Section]\r\n" + utf8Lines, sjis));
    files.AddFile("C:\\Program\\ヴァントール.ini", sjis);
  }
  // Turns the saved file back into UTF-8, so tests can search it with ordinary literals. It uses
  // EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
  std::string SettingsText() {
    std::string utf8;
    EXPECT_TRUE(platform::TheShiftJisCodec().ToUtf8(files.Contents("C:\\Program\\ヴァントール.ini"), utf8));
    return utf8;
  }
  // Fills the record and the picture list from the settings first, because the model is built over
  // both, and then lets Load() set up the controls. The record is not emptied here, so a test that
  // opens several windows and needs fresh values assigns {} to it first.
  SettingsWindowModel& Open() {
    settings::LoadSettings(env, record, pictures);
    model = std::make_unique<SettingsWindowModel>(record, pictures, env, services, clock, homePage);
    model->Load();
    return *model;
  }
  // Declared last so that it is destroyed first, while the record, the environment and the fakes
  // it was built from still exist. Each Open() replaces it, and a reference from an earlier Open()
  // is then no longer valid.
  std::unique_ptr<SettingsWindowModel> model;
};

TEST_F(SettingsWindowTest, WithoutSettingsFileEveryControlShowsTheDefaults) {
  SettingsWindowModel& w = Open();
  EXPECT_EQ(w.OrderMarks(), (std::array<M, 2>{M::Off, M::On}));       // random
  EXPECT_EQ(w.SizeMarks(), (std::array<M, 2>{M::Off, M::On}));        // full screen
  EXPECT_EQ(w.IntervalText(), "15秒");
  EXPECT_EQ(w.ColorSample(), 0);
  EXPECT_TRUE(Lines(w).empty());
  EXPECT_EQ(w.CountText(), "");
  EXPECT_EQ(w.FolderCaption(), "");
  EXPECT_EQ(w.PreviewSizeText(), "");
  EXPECT_EQ(w.KindMarks(), (std::array<M, 8>{M::On, M::On, M::On, M::On, M::On, M::On, M::On, M::On}));
  // Effects are numbered from 1, like the keys Effect_01 to Effect_16, so index 0 is not checked.
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(w.EffectMarks()[n], M::On) << n;
  EXPECT_EQ(w.MusicMarks(), (std::array<M, 3>{M::On, M::Off, M::Off}));  // なし
  EXPECT_EQ(w.TrackText(), "");
  EXPECT_FALSE(w.TrackBoxEnabled());
  EXPECT_FALSE(w.MusicFileButtonEnabled());
  EXPECT_EQ(w.EffectModeMarks(), (std::array<M, 3>{M::Off, M::Off, M::On}));  // 全てをﾗﾝﾀﾞﾑ
  EXPECT_EQ(w.MusicFileCaption(), "");
  // One blank entry and the numbers up to 30, so an entry's index is also its track number.
  ASSERT_EQ(w.TrackEntries().size(), 31u);
  EXPECT_EQ(w.TrackEntries()[0], "");
  EXPECT_EQ(w.TrackEntries()[30], "30");
}

// Groups differ in how they show a value outside their choices: an order of 2 or an effect value
// of 7 gives the mark None, while a music kind of 3 or an effect mode of 5 leaves the whole group
// Off.
TEST_F(SettingsWindowTest, LoadShowsMusicStatesAndMarksWithoutPictureForOddValues) {
  files.AddFile("C:\\Music\\song.mp3");
  struct Case { std::string lines; std::array<M, 3> music; bool track, fileButton; std::string trackText; };
  for (const Case& c : std::initializer_list<Case>{
           {"BGM区分= 1\r\nBGMﾘﾋﾟｰﾄ= 5\r\n", {M::Off, M::On, M::Off}, true, false, "5"},
           {"BGM区分= 2\r\nBGMﾌｧｲﾙ=C:\\Music\\song.mp3\r\n", {M::Off, M::Off, M::On}, false, true, ""},
           {"BGM区分= 3\r\n", {M::Off, M::Off, M::Off}, false, false, ""}}) {
    WriteSettings(c.lines + "画像ﾁｪﾝｼﾞ= 2\r\nEffect_05=7\r\n処理形態= 5\r\nｲﾝﾀｰﾊﾞﾙ= 120\r\n");
    // The three cases share one record, so it is emptied to keep the track number 5 of the first
    // case out of the next ones.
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
  // Twenty numbered pictures, two called same.gif and c.bmp make 23. The subfolders are walked
  // too, but are not lines themselves.
  ASSERT_EQ(Lines(w).size(), 23u);
  EXPECT_EQ(w.CountText(), "23");
  const std::vector<std::string> lines = Lines(w);
  // Lines hold the bare file name, so equal names from different folders appear twice and are not
  // merged.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "same.gif"), 2);
  EXPECT_EQ(w.FolderCaption(), "C:\\Pics");
}

TEST_F(SettingsWindowTest, KindPressFlipsTheKindAndRescansSorted) {
  files.AddFile("C:\\Pics\\c.jpg");
  files.AddFile("C:\\Pics\\a.jpg");
  files.AddFile("C:\\Pics\\b.jpg");
  files.AddFile("C:\\Pics\\e.gif");
  files.AddFile("C:\\Pics\\d.gif");
  // With kind 1 off the two gifs are left out, which leaves the three jpg files.
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n画像種類_1= 0\r\n");
  SettingsWindowModel& w = Open();
  EXPECT_EQ(w.CountText(), "3");
  w.PressKind(1);
  EXPECT_EQ(w.KindMarks()[1], M::On);
  // The files were added as c, a, b, e, d, so this order can only come from sorting.
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.gif", "e.gif"}));
  EXPECT_EQ(w.CountText(), "5");
  w.PressKind(1);
  EXPECT_EQ(record.ImageKind[1], 0);
  EXPECT_EQ(w.CountText(), "3");
  for (int k : {0, 2, 3}) w.PressKind(k);  // every kind off: empty list, empty count
  EXPECT_TRUE(Lines(w).empty());
  // A kind press that finds nothing leaves the count blank, whereas choosing a folder without
  // pictures shows 0.
  EXPECT_EQ(w.CountText(), "");
}

// On a computer whose decoders declare PNG and TIFF but neither WebP nor HEIF (as Wine's do).
class SettingsWindowWithoutWebpTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    // The base class adds C:\Pics first. The endings have to be changed here, before Open() hands
    // env to the loader and the model.
    SettingsWindowTest::SetUp();
    env.readableEndings = catalogue::ReadableEndings::FromDeclared({".png", ".jpg;.jpeg;.jfif", ".tif;.tiff"});
    for (const char* name : {"a.png", "b.tif", "c.webp", "d.jpg", "e.heic"}) files.AddFile(std::string("C:\\Pics\\") + name);
  }
};

TEST_F(SettingsWindowWithoutWebpTest, AddedKindsAreListedCountedPreviewedAndRefilledLikeTheFirstFour) {
  files.AddFile("C:\\Other\\f.tiff");
  files.AddFile("C:\\Other\\g.webp");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"a.png", "b.tif", "d.jpg"}));
  EXPECT_EQ(w.CountText(), "3");
  w.MouseDown({PressGroup::Kind, 4}, controls::MouseButton::Right);  // any button, as the first four
  EXPECT_EQ(record.ImageKind[4], 0);
  EXPECT_EQ(w.KindMarks()[4], M::Off);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"b.tif", "d.jpg"}));
  EXPECT_EQ(w.CountText(), "2");
  w.PressKind(4);
  // Kind 4 covers the png: off drops a.png from the list, and on brings it back in its sorted
  // place.
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"a.png", "b.tif", "d.jpg"}));

  services.pictures["C:\\Pics\\a.png"] = gfx::Surface(40, 20, gfx::MakePixel(0, 0, 255));
  w.SelectListLine(0);
  EXPECT_EQ(w.PreviewSizeText(), "40 * 20");
  EXPECT_EQ(services.loadedPaths.back(), "C:\\Pics\\a.png");

  services.folderAnswers.push_back("C:\\Other");
  w.PressFolderButton(0);
  // The chosen folder also holds g.webp, so a folder choice leaves out unreadable endings just as
  // the first load does.
  EXPECT_EQ(Lines(w), std::vector<std::string>{"f.tiff"});
  EXPECT_EQ(w.CountText(), "1");
}

TEST_F(SettingsWindowWithoutWebpTest, AKindNoDecoderReadsIsGreyedTakesNoPressAndKeepsItsValue) {
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n画像種類_6= 0\r\n");
  SettingsWindowModel& w = Open();
  for (int k = 0; k < catalogue::kImageKindCount; ++k) EXPECT_EQ(w.KindReadable(k), k != 6 && k != 7) << k;
  EXPECT_EQ(w.KindMarks()[6], M::Off);
  EXPECT_EQ(w.KindMarks()[7], M::On);
  // Opening the window may already have pumped events, so the later count is compared with this
  // one and not with zero.
  const int pumpsBefore = pump.pumps;
  // Both ways in are tried, the mouse and the direct call, as each has to refuse a kind that
  // cannot be read.
  for (int k : {6, 7}) {
    w.MouseDown({PressGroup::Kind, k}, controls::MouseButton::Left);
    w.PressKind(k);
  }
  EXPECT_EQ(pump.pumps, pumpsBefore) << "no rescan";
  EXPECT_EQ(record.ImageKind[6], 0);
  EXPECT_EQ(record.ImageKind[7], 1);
  EXPECT_EQ(w.KindMarks()[6], M::Off);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"a.png", "b.tif", "d.jpg"}));
  // Saving still writes both greyed kinds: 6 keeps the 0 from the file and 7 the default 1, so the
  // choice survives a save on a computer that cannot read them.
  ASSERT_TRUE(w.PressOk());
  const std::string saved = SettingsText();
  EXPECT_NE(saved.find("画像種類_6= 0\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("画像種類_7= 1\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsWindowTest, KindPressWithoutFolderChangesOnlyTheMark) {
  files.AddFile("C:\\Pics\\a.jpg");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  w.PressFolderButton(1);  // clear: empty folder label
  w.PressKind(2);
  // The choice reaches the record even though there is no folder to walk.
  EXPECT_EQ(record.ImageKind[2], 0);
  EXPECT_EQ(w.KindMarks()[2], M::Off);
  EXPECT_TRUE(Lines(w).empty());
}

TEST_F(SettingsWindowTest, SingleChoiceGroupsAndEffects) {
  SettingsWindowModel& w = Open();
  w.PressOrder(0);
  w.PressSize(0);
  EXPECT_EQ(record.ImageOrder, 0);
  EXPECT_EQ(w.SizeMarks(), (std::array<M, 2>{M::On, M::Off}));
  // The music kind decides which control is enabled: 1 the track box, 2 the file button, 0
  // neither.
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

// Where 16-bit counts ended, and past it: the list holds, counts and previews every picture,
// after a folder choice and after a kind press's sorted walk alike.
TEST_F(SettingsWindowTest, TheListTakesEveryPictureAroundTheOld16BitLimit) {
  // 32767 is the largest signed 16-bit value, 32768 the first one past it, and 65536 would wrap to
  // 0 in an unsigned 16-bit count.
  for (const int total : {32767, 32768, 65536}) {
    const std::string folder = "C:\\Big" + std::to_string(total);
    // Starting at 100000 gives each name six digits, so sorting by name equals sorting by number
    // and the last file stays last in both walks. For 32767 files that is 132766.jpg.
    for (int i = 0; i < total; ++i) files.AddFile(folder + "\\" + std::to_string(100000 + i) + ".jpg");
    SettingsWindowModel& w = Open();
    services.folderAnswers = {folder};
    w.PressFolderButton(0);
    // Stops the test when the size is wrong, since the lines below read the last entry by its
    // index.
    ASSERT_EQ(w.ListSize(), static_cast<std::size_t>(total));
    EXPECT_EQ(w.CountText(), std::to_string(total));
    const std::string last = std::to_string(100000 + total - 1) + ".jpg";
    EXPECT_EQ(w.ListLine(static_cast<std::size_t>(total - 1)), last);
    w.SelectListLine(total - 1);
    EXPECT_EQ(services.loadedPaths.back(), folder + "\\" + last);
    w.PressKind(3);  // WMF off: walked again, sorted
    ASSERT_EQ(w.ListSize(), static_cast<std::size_t>(total));
    EXPECT_EQ(w.ListLine(static_cast<std::size_t>(total - 1)), last);
    EXPECT_EQ(w.CountText(), std::to_string(total));
  }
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
    // Only changes are kept, because the pump may run several times while the same count is shown.
    if (counts.empty() || counts.back() != w.CountText()) counts.push_back(w.CountText());
    clock.Advance(kCountRefreshMs);  // a slow disk: every picture's count gets its turn
  };
  services.folderAnswers = {std::string("C:\\New")};
  w.PressFolderButton(0);
  EXPECT_EQ(counts, (std::vector<std::string>{"", "1", "2", "3", "4", "5"}));
  // This is the order the files were added in, with the subfolder walked where it stands. Unlike
  // the walk after a kind press, this one does not sort.
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"z.jpg", "b.gif", "a.gif", "m.jpg", "n.jpg"}));
  EXPECT_EQ(w.FolderCaption(), "C:\\New");
  services.folderAnswers = {std::string("C:\\Pics")};  // a folder without pictures shows 0
  w.PressFolderButton(0);
  EXPECT_EQ(w.CountText(), "0");
}

TEST_F(SettingsWindowTest, DuringAWalkOnlyTheCountChangesAndAtMostEveryFiftyMilliseconds) {
  for (int i = 0; i < 40; ++i) files.AddFile("C:\\New\\p" + std::to_string(i) + ".jpg");
  SettingsWindowModel& w = Open();
  std::vector<std::pair<std::uint32_t, std::string>> shown;  // (tick, count) at each change
  unsigned revisionInWalk = 0, countRevisions = 0;
  pump.onPump = [&] {
    // The first pump sets the value to compare with, and 0 means it is not taken yet. Changes made
    // before the walk starts therefore do not matter.
    if (revisionInWalk == 0) revisionInWalk = w.Revision();
    EXPECT_EQ(w.Revision(), revisionInWalk) << "the whole window is not repainted for a count";
    if (shown.empty() || shown.back().second != w.CountText()) {
      shown.emplace_back(clock.tickCount, w.CountText());
      ++countRevisions;
    }
    // Each pump costs 3 ms, so with a refresh every fifty it takes 17 pumps (51 ms) before the
    // count may change again.
    clock.Advance(3);
  };
  // Sixteen ticks before the wrap: five pumps of 3 ms lead to 0xFFFFFFFF and the sixth to 2.
  clock.tickCount = 0xFFFFFFF0u;  // the tick count wraps during the walk
  services.folderAnswers = {std::string("C:\\New")};
  w.PressFolderButton(0);
  // The checks below read the first two entries, and the loop needs a third one to test a wait at
  // all.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0].second, "");
  EXPECT_EQ(shown[1].second, "1") << "the first picture shows at once";
  // Starts at 2 because the first count appears without a wait. The unsigned difference holds
  // across the wrap: from 0xFFFFFFF3 to 0x00000026 it is 51.
  for (std::size_t i = 2; i < shown.size(); ++i)
    EXPECT_GE(static_cast<std::uint32_t>(shown[i].first - shown[i - 1].first), kCountRefreshMs) << shown[i].second;
  EXPECT_EQ(w.CountText(), "40");  // the end shows the whole count
  EXPECT_EQ(Lines(w).size(), 40u);
}

TEST_F(SettingsWindowTest, CancellingTheFolderDialogKeepsTheFolder) {
  files.AddFile("C:\\Pics\\a.jpg");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  SettingsWindowModel& w = Open();
  services.folderAnswers = {std::nullopt};
  w.PressFolderButton(0);
  EXPECT_EQ(w.FolderCaption(), "C:\\Pics");
  EXPECT_EQ(Lines(w).size(), 1u);
}

TEST_F(SettingsWindowTest, NothingStartsASecondWalkOrSavesDuringAWalk) {
  files.AddFile("C:\\New\\a.jpg");
  files.AddFile("C:\\New\\b.jpg");
  SettingsWindowModel& w = Open();
  int nested = 0;
  pump.onPump = [&] {
    // The pump may also run when no walk is going on. The presses below would then be accepted,
    // and the checks would fail for the wrong reason.
    if (!w.Busy()) return;
    ++nested;
    w.PressKind(0);          // refused
    // The only queued answer was taken by the outer press, so nothing is left for another dialog.
    w.PressFolderButton(0);  // refused: no second dialog is asked for
    EXPECT_FALSE(w.PressOk());
  };
  services.folderAnswers = {std::string("C:\\New")};
  w.PressFolderButton(0);
  // Without this the test would also pass if the hook never ran during a walk.
  EXPECT_GT(nested, 0);
  EXPECT_EQ(record.ImageKind[0], 1);
  EXPECT_FALSE(files.Exists("C:\\Program\\ヴァントール.ini"));
  EXPECT_FALSE(w.Busy());
  // The refusal ends with the walk: the same call now saves.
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
  ASSERT_EQ(Lines(w), (std::vector<std::string>{"wide.jpg", "tall.jpg", "wide.jpg"}));
  w.SelectListLine(0);
  EXPECT_EQ(services.loadedPaths.back(), "C:\\Pics\\sub\\wide.jpg");
  EXPECT_EQ(w.PreviewSizeText(), "1024 * 768");
  // The longer side becomes 100 and the other follows: 768 * 100 / 1024 = 75.
  EXPECT_EQ(w.Preview().width, 100);
  EXPECT_EQ(w.Preview().height, 75);
  EXPECT_EQ(w.Preview().image.at(50, 40), gfx::MakePixel(200, 10, 10));
  EXPECT_TRUE(w.Preview().visible && w.Preview().framed);
  w.SelectListLine(2);  // not decodable: the last loaded picture stays
  EXPECT_EQ(w.PreviewSizeText(), "1024 * 768");
  w.SelectListLine(1);
  EXPECT_EQ(w.PreviewSizeText(), "300 * 600");
  w.PressFolderButton(1);  // clear: list, count, folder and preview go; the size text stays
  // Clearing takes away the frame, but the preview keeps the size of a picture.
  EXPECT_EQ(w.Preview().width, 100);
  EXPECT_FALSE(w.Preview().framed);
  EXPECT_EQ(w.PreviewSizeText(), "300 * 600");
  EXPECT_TRUE(Lines(w).empty() && w.CountText().empty() && w.FolderCaption().empty());
}

TEST_F(SettingsWindowTest, PreviewOfALargePictureDecodedAtThePreviewsSize) {
  files.AddFile("C:\\Pics\\huge.jpg");
  WriteSettings("画像のﾌｫﾙﾀﾞ=C:\\Pics\r\n");
  // Two halves in different colours and one odd corner pixel make a shift, a mirroring or a second
  // scaling show up in the comparison below.
  gfx::Surface reduced(100, 50, gfx::MakePixel(200, 10, 10));
  for (int y = 0; y < 50; ++y)
    for (int x = 50; x < 100; ++x) reduced.at(x, y) = gfx::MakePixel(10, 10, 200);
  reduced.at(99, 49) = gfx::MakePixel(1, 2, 3);
  services.pictures["C:\\Pics\\huge.jpg"] = reduced;
  // The own size has the same 2:1 shape as the reduced pixels, and it fits the box as 100 by 50,
  // so there is nothing left to scale.
  services.ownSizes["C:\\Pics\\huge.jpg"] = {16384, 8192};
  SettingsWindowModel& w = Open();
  w.SelectListLine(0);
  EXPECT_EQ(w.PreviewSizeText(), "16384 * 8192");  // its own size, not that of the pixels
  ASSERT_EQ(w.Preview().width, 100);
  ASSERT_EQ(w.Preview().height, 50);
  EXPECT_EQ(w.Preview().image, reduced);  // shown as they came
}

TEST(FitPreviewTest, KeepsProportionsAndEnlargesSmallPictures) {
  struct Case { int w, h, pw, ph; };
  // The longer side becomes 100 and the other is scaled with it, for small pictures too: 45 by 41
  // gives 41 * 100 / 45 = 91.1, so 91. Halves go to the even number, so 1000 by 5 gives 0.5 and a
  // height of 0.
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
  // The file is listed but cannot be decoded, so the preview falls back on what the model holds
  // before any picture was loaded: 45 by 41, all zero pixels.
  w.SelectListLine(0);
  EXPECT_EQ(w.PreviewSizeText(), "45 * 41");
  EXPECT_EQ(w.Preview().height, 91);
  EXPECT_EQ(w.Preview().image.at(10, 10), 0u);
}

TEST_F(SettingsWindowTest, MusicFileAndColourDialogs) {
  SettingsWindowModel& w = Open();
  w.PressMusicKind(2);
  // One answer for each of the two presses below: a file first, then a cancelled dialog.
  services.musicAnswers = {std::string("D:\\music\\a.mp3"), std::nullopt};
  w.PressMusicFileButton();
  EXPECT_EQ(w.MusicFileCaption(), "D:\\music\\a.mp3");
  w.PressMusicFileButton();  // cancelled: nothing changes
  // The second dialog was opened on the folder of the file chosen before it.
  EXPECT_EQ(services.musicFolderAsked, "D:\\music");
  EXPECT_EQ(record.BgmFile, "D:\\music\\a.mp3");
  services.colorAnswer = 0x00336699;
  w.PressColorButton();
  EXPECT_EQ(w.ColorSample(), 0x00336699);
  services.colorAnswer.reset();
  w.PressColorButton();
  // The picker starts from the colour now shown, and cancelling it leaves that colour alone.
  EXPECT_EQ(services.colorAsked, 0x00336699);
  EXPECT_EQ(w.ColorSample(), 0x00336699);
}

TEST_F(SettingsWindowTest, OkWritesEveryKeyFromTheControls) {
  SettingsWindowModel& w = Open();
  w.SetInterval(42);
  // As the decimal number in the file this is 255 * 65536 + 128 * 256 = 16744448.
  services.colorAnswer = 0x00FF8000;
  w.PressColorButton();
  w.PressMusicKind(1);
  w.SetTrackText("3");
  w.PressEffect(16);
  ASSERT_TRUE(w.PressOk());
  const std::string text = SettingsText();
  // Effect 16 was on by default, so one press writes 0, while the untouched effect 1 stays 1.
  // Plain numbers have a space after the equals sign; the Effect keys and the folder do not.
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
  // The window can still be used after OK, and a second save writes over the first.
  w.PressFolderButton(1);
  ASSERT_TRUE(w.PressOk());
  EXPECT_NE(SettingsText().find("画像のﾌｫﾙﾀﾞ=\r\n"), std::string::npos) << SettingsText();
  EXPECT_EQ(record.ImageFolder, "");
}

TEST_F(SettingsWindowTest, FailedSaveIsReportedAndTheWindowStaysOpen) {
  // Both spellings of the folder are refused, so the result does not depend on which one the save
  // uses.
  files.RefuseNewFilesIn("C:\\Program");
  files.RefuseNewFilesIn("C:\\Program\\");
  SettingsWindowModel& w = Open();  // no per-user folder here, so there is nowhere to write
  EXPECT_FALSE(w.PressOk());
  ASSERT_EQ(services.saveFailures.size(), 1u);
  EXPECT_NE(services.saveFailures[0].find("ヴァントール.ini"), std::string::npos);
  // The reason is the text for this one cause, and the empty list means that no key is named in
  // it.
  EXPECT_EQ(services.saveReasons[0], SaveFailureMessage({settings::SaveFailure::FileNotReplaced, {}}));
}

TEST(SaveFailureMessageTest, SaysEachCauseOnItsOwnLine) {
  using settings::SaveFailure;
  // No cause and no keys give an empty text.
  EXPECT_EQ(SaveFailureMessage({}), "");
  const std::string unreadable = SaveFailureMessage({SaveFailure::FileUnreadable, {}});
  const std::string folder = SaveFailureMessage({SaveFailure::FolderNotCreated, {}});
  const std::string replaced = SaveFailureMessage({SaveFailure::FileNotReplaced, {}});
  EXPECT_FALSE(unreadable.empty() || folder.empty() || replaced.empty());
  EXPECT_TRUE(unreadable != folder && folder != replaced && unreadable != replaced);
  const std::string both = SaveFailureMessage({SaveFailure::FileNotReplaced, {"画像のﾌｫﾙﾀﾞ", "BGMﾌｧｲﾙ"}});
  // Searching backwards from position 0 can only match at the start, so this checks that the cause
  // comes first, on a line of its own.
  EXPECT_EQ(both.rfind(replaced + "\n", 0), 0u) << both;
  EXPECT_NE(both.find("画像のﾌｫﾙﾀﾞ、BGMﾌｧｲﾙ"), std::string::npos) << both;
  // With only keys to name there is no cause line, and so no line break before them.
  EXPECT_EQ(SaveFailureMessage({SaveFailure::None, {"BGMﾌｧｲﾙ"}}).find('\n'), std::string::npos);
}

TEST_F(SettingsWindowTest, CancelWritesNothingAndTheLinkOpensTheHomePage) {
  WriteSettings("Effect_03=1\r\n");
  // The raw bytes are kept, so even a rewrite with the same values but another layout would be
  // noticed.
  const std::string before = files.Contents("C:\\Program\\ヴァントール.ini");
  SettingsWindowModel& w = Open();
  w.PressEffect(3);
  w.PressKind(0);
  w.PressLink();
  EXPECT_EQ(services.opened, (std::vector<std::string>{"https://home.example/vantor"}));
  // Destroying the model must not save, although the two presses have changed its settings.
  model.reset();  // the window closes without OK
  EXPECT_EQ(files.Contents("C:\\Program\\ヴァントール.ini"), before);
}

TEST_F(SettingsWindowTest, WithoutAnAddressTheLinkDoesNothing) {
  // Has to come before Open(), where the model is given the address.
  homePage.clear();
  SettingsWindowModel& w = Open();
  EXPECT_FALSE(w.LinkIsActive());
  EXPECT_FALSE(w.MouseDown({PressGroup::Link, 0}, controls::MouseButton::Left));
  // The release and the direct call are both tried, as either could open the page on its own.
  w.MouseUp({PressGroup::Link, 0}, controls::MouseButton::Left);
  w.PressLink();
  EXPECT_TRUE(services.opened.empty());
  EXPECT_EQ(services.busyChanges, 0);
}

TEST_F(SettingsWindowTest, IntervalBarStepsWithinItsRangeAndItsPositionRunsTheOtherWay) {
  using enum IntervalStep;
  struct Case { int from; IntervalStep step; int to; };
  // A line is 1 and a page is 10, held within 0 to 99: 95 plus a page would be 105 and stops at
  // 99, 5 minus a page stops at 0.
  for (const Case& c : std::initializer_list<Case>{{15, LineUp, 16}, {15, LineDown, 14}, {15, PageUp, 25},
                                                   {15, PageDown, 5}, {99, LineUp, 99}, {95, PageUp, 99},
                                                   {0, LineDown, 0}, {5, PageDown, 0}, {15, Top, 99},
                                                   {15, Bottom, 0}}) {
    SettingsWindowModel& w = Open();
    w.SetInterval(c.from);
    w.StepInterval(c.step);
    EXPECT_EQ(w.IntervalValue(), c.to) << c.from;
    EXPECT_EQ(w.IntervalBarPosition(), 99 - c.to) << "the bar's top is its largest value";
    EXPECT_EQ(w.IntervalText(), std::to_string(c.to) + "秒");
  }
}

TEST_F(SettingsWindowTest, PressesPairWithTheirReleaseAndOnlyTheirButtonsCount) {
  using controls::MouseButton;
  constexpr MouseButton L = MouseButton::Left, R = MouseButton::Right, Mid = MouseButton::Middle;
  const PressTarget none{}, effect3{PressGroup::Effect, 3}, effect4{PressGroup::Effect, 4},
      cd{PressGroup::Music, 1}, sequential{PressGroup::Order, 0}, link{PressGroup::Link, 0};
  struct Case {
    const char* name;
    PressTarget down; MouseButton downButton; PressTarget up; MouseButton upButton;
    bool waits;  // the press waits for its release
    std::int16_t effect3On, order, music; std::size_t opened;
  };
  // Effects and music act when the left button is pressed and released on the same target. The
  // order takes a right press at once, without waiting. The link accepts the right and middle
  // buttons too, but only when released on it. Rows ending in 1, 1, 0, 0 expect the defaults, so
  // nothing happened.
  for (const Case& c : std::initializer_list<Case>{
           {"left click on an effect", effect3, L, effect3, L, true, 0, 1, 0, 0},
           {"right click on an effect", effect3, R, effect3, R, false, 1, 1, 0, 0},
           {"released on another effect", effect3, L, effect4, L, true, 1, 1, 0, 0},
           {"pressed beside, released on it", none, L, effect3, L, false, 1, 1, 0, 0},
           {"left down, right up", effect3, L, effect3, R, true, 1, 1, 0, 0},
           {"left click on the CD", cd, L, cd, L, true, 1, 1, 1, 0},
           {"right press on sequential", sequential, R, none, R, false, 1, 0, 0, 0},
           {"right click on the link", link, R, link, R, true, 1, 1, 0, 1},
           {"middle click on the link", link, Mid, link, Mid, true, 1, 1, 0, 1},
           {"link pressed, released beside", link, L, none, L, true, 1, 1, 0, 0}}) {
    record = {};
    // The services live as long as the test, so pages opened by earlier cases would be counted
    // again.
    services.opened.clear();
    SettingsWindowModel& w = Open();
    EXPECT_EQ(w.MouseDown(c.down, c.downButton), c.waits) << c.name;
    w.MouseUp(c.up, c.upButton);
    // If this second release counted, effect 3 would flip back to 1 and the link would open twice.
    w.MouseUp(c.up, c.upButton);  // a release without its own press (a double click's second) does nothing
    EXPECT_EQ(record.EffectOn[3], c.effect3On) << c.name;
    EXPECT_EQ(record.ImageOrder, c.order) << c.name;
    EXPECT_EQ(record.BgmKind, c.music) << c.name;
    EXPECT_EQ(services.opened.size(), c.opened) << c.name;
  }
}

TEST_F(SettingsWindowTest, TrackBoxTakesTheChosenEntryOrTheTypedText) {
  SettingsWindowModel& w = Open();
  w.PressMusicKind(1);
  w.ChooseTrackEntry(5);
  EXPECT_EQ(w.TrackText(), "5");
  w.ChooseTrackEntry(0);
  EXPECT_EQ(w.TrackText(), "");
  // Set first so that the box has a text to lose when an entry beyond the list is chosen.
  w.SetTrackText("12");
  w.ChooseTrackEntry(31);  // beyond the list: no entry
  EXPECT_EQ(w.TrackText(), "");
  w.ChooseTrackEntry(30);
  ASSERT_TRUE(w.PressOk());
  EXPECT_NE(SettingsText().find("BGMﾘﾋﾟｰﾄ= 30\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vantor::config_ui
