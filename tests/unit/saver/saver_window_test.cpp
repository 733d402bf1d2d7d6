// SaverWindow driven by a recording host: the load's steps, the slideshow clock's timing, picture
// changes and cycles, failed loads, the end of the show on keys and clicks, and the tick wrap.
#include "saver/saver_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

#include "app/program.h"
#include "catalogue/kept_picture_list.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_saver_host.h"
#include "saver/picture_composition.h"

namespace vantor::saver {
namespace {

constexpr int kW = 64, kH = 48;
const gfx::Pixel kRed = gfx::MakePixel(200, 0, 0), kGreen = gfx::MakePixel(0, 200, 0), kBlue = gfx::MakePixel(0, 0, 200);

class SaverWindowTest : public testing::Test {
 protected:
  SaverWindowTest() : animation(host.calls), music(host.calls), pictures(kW, kH) {
    clock.tickCount = 1000;
    program.RunMode = "S";
    program.Settings.Interval = 2;
    program.Pictures.ImageFiles = {"", "a.jpg", "b.gif", "c.bmp"};
    program.Pictures.ImageCount = 3;
    program.ImageSequence = {0, 1, 2, 3};
    pictures.colours = {{"a.jpg", kRed}, {"b.gif", kGreen}, {"c.bmp", kBlue}};
  }
  SaverWindow& Window() {
    if (!window) {
      window = std::make_unique<SaverWindow>(
          SaverParts{host, animation, music, order, pictures, clock, random},
          ShowState{program.Settings, program.Pictures, program.ImageSequence, program.RunMode, fresh}, display,
          ScreenInfo{display.width(), display.height(), units::TwipsScale::ForDpi(96, 96)});
    }
    return *window;
  }
  // A show on a screen of that size instead, for what only shows at real sizes; before Window().
  void ScreenSize(int w, int h) {
    FakePictureSource sized(w, h);
    sized.colours = pictures.colours;
    pictures = sized;
    display = gfx::Surface(w, h);
  }
  // Picture changes until each wipe kind has run once (at most 30): the wipe frames of each kind,
  // and whether the screen showed the whole picture after every change.
  std::map<int, int> FramesOfEachKind(bool& alwaysWholePicture) {
    std::map<int, int> frames;
    alwaysWholePicture = true;
    for (int change = 0; change < 30 && frames.size() < 3; ++change) {
      TicksUntilChange();
      const int drawn = RunChange();
      frames[Window().LastWipeKind()] = drawn;
      alwaysWholePicture = alwaysWholePicture && display == Window().ComposedPicture();
    }
    return frames;
  }
  // Wipe clock wakes 16 ms apart until the change has ended; returns the number of wipe frames
  // drawn (at 60 a second, a wake 16 ms after the last has at most one due).
  int RunChange() {
    const std::size_t before = host.presented.size();
    for (int pass = 0; pass < 10000 && Window().change() != SaverWindow::Change::None; ++pass) {
      if (clock.monotonicUs) SetTime(*clock.monotonicUs + 16'000);
      else clock.tickCount += 16;
      Window().OnWipeClock();
    }
    return static_cast<int>(host.presented.size() - before) - 1;  // less the final full copy
  }
  // The clocks read `us`, microseconds of the monotonic clock (the tick count follows it).
  void SetTime(std::int64_t us) {
    clock.monotonicUs = us;
    clock.tickCount = static_cast<std::uint32_t>(us / 1000);
  }
  // Wakes `timer` until `untilUs` as a host whose timers fire only on the ticks of a system clock
  // of `granularityUs`: at the first of them at or after the wake the window asked for (at least
  // 10 ms, the shortest timer Windows gives), or every `fixedPeriodMs` whatever it asked. Stops
  // early when `done` says so.
  void WakeUntil(SaverTimer timer, std::int64_t untilUs, std::int64_t granularityUs, std::uint32_t fixedPeriodMs,
                 const std::function<bool()>& done = [] { return false; }) {
    const auto onGrain = [&](std::int64_t us) { return (us + granularityUs - 1) / granularityUs * granularityUs; };
    std::int64_t now = *clock.monotonicUs;
    host.wakeAfterMs.erase(timer);
    while (!done()) {
      std::uint32_t ms = fixedPeriodMs ? fixedPeriodMs : 16;  // the host's first period
      if (!fixedPeriodMs && host.wakeAfterMs.count(timer)) ms = host.wakeAfterMs[timer];
      now = onGrain(now + std::max<std::int64_t>(ms, 10) * 1000);
      if (now > untilUs) break;
      SetTime(now);
      if (timer == SaverTimer::AnimationClock) Window().OnAnimationClock();
      else Window().OnWipeClock();
    }
  }
  // Slideshow clock ticks until a change starts; returns how many ticks it took.
  int TicksUntilChange() {
    for (int ticks = 1; ticks < 1000; ++ticks) {
      Window().OnSlideshowClock();
      if (Window().change() != SaverWindow::Change::None) return ticks;
    }
    return -1;
  }
  gfx::Pixel Shown() const { return display.at(kW / 2, kH / 2); }
  // What the screen shows after each of `changes` picture changes.
  std::vector<gfx::Pixel> ShownOverChanges(int changes) {
    std::vector<gfx::Pixel> shown;
    for (int change = 0; change < changes; ++change) {
      TicksUntilChange();
      RunChange();
      shown.push_back(Shown());
    }
    return shown;
  }

  catalogue::FreshPictureList* fresh = nullptr;  // before Window()
  FakeSaverHost host;
  FakeShowAnimation animation;
  FakeShowMusic music;
  FakeImageOrder order;
  FakePictureSource pictures;
  fakes::FakeClock clock;
  platform::ProgramRandom random{42};
  app::Program program;  // the fields the program hands the show
  gfx::Surface display{kW, kH};
  std::unique_ptr<SaverWindow> window;
};

TEST_F(SaverWindowTest, LoadRunsItsStepsInOrder) {
  music.cdClock = true;  // an audio CD
  Window().Load();
  const std::vector<std::string> expected = {"capture", "animation load", "music start", "cd clock on",
                                             "show",    "topmost",        "slideshow clock on"};
  EXPECT_EQ(host.calls, expected);
  EXPECT_EQ(Window().SecondCount(), 2);
  EXPECT_EQ(Shown(), host.desktopColour);
  EXPECT_FALSE(host.On(SaverTimer::AnimationClock));
  EXPECT_EQ(pictures.prepared, std::vector<std::string>{"a.jpg"});  // the first picture, ahead
}

TEST_F(SaverWindowTest, ClockChangesAfterOneTickThenEveryIntervalPlusOne) {
  for (std::int16_t interval : {0, 2, 15}) {
    SCOPED_TRACE(interval);
    window.reset();
    program.Settings.Interval = interval;
    Window().Load();
    EXPECT_EQ(TicksUntilChange(), 1);
    EXPECT_FALSE(host.On(SaverTimer::AnimationClock));
    EXPECT_TRUE(host.On(SaverTimer::WipeClock));
    RunChange();
    EXPECT_EQ(Window().SecondCount(), 0);
    EXPECT_TRUE(host.On(SaverTimer::AnimationClock));
    EXPECT_FALSE(host.On(SaverTimer::WipeClock));
    EXPECT_EQ(TicksUntilChange(), interval + 1);
    RunChange();
    EXPECT_EQ(TicksUntilChange(), interval + 1);
  }
}

// 30 strokes a frame: the frames a change takes at 1024 x 768, by kind (sweep, circle, fan).
TEST_F(SaverWindowTest, WipeFramesAt1024x768ByKind) {
  ScreenSize(1024, 768);
  Window().Load();
  bool wholePicture = false;
  EXPECT_EQ(FramesOfEachKind(wholePicture), (std::map<int, int>{{1, 120}, {2, 22}, {3, 60}}));
  EXPECT_TRUE(wholePicture);
}

// At 1366 x 768 the sweep leaves pixels unwritten that only the full copy closing each change
// fills; after every change the screen shows the whole picture.
TEST_F(SaverWindowTest, EveryChangeEndsWithTheWholePictureAt1366x768) {
  ScreenSize(1366, 768);
  Window().Load();
  bool wholePicture = false;
  EXPECT_EQ(FramesOfEachKind(wholePicture).size(), 3u);
  EXPECT_TRUE(wholePicture);

  WipeTransition sweep(1366, 768, 1);
  gfx::Surface target(1366, 768, 0);
  const gfx::Surface source(1366, 768, kRed);
  std::vector<gfx::Rect> changed;
  while (sweep.DrawFrame(target, source, changed)) {
  }
  EXPECT_NE(target, source);  // what the test relies on: the sweep alone does not cover the screen
}

TEST_F(SaverWindowTest, ClockIsNotReenteredDuringAChange) {
  Window().Load();
  Window().OnSlideshowClock();
  ASSERT_EQ(Window().change(), SaverWindow::Change::WaitingForPicture);
  clock.tickCount += 16;
  Window().OnWipeClock();
  ASSERT_EQ(Window().change(), SaverWindow::Change::Wiping);
  for (int i = 0; i < 5; ++i) Window().OnSlideshowClock();  // ticks falling inside the change
  Window().OnAnimationClock();                               // a late animation tick
  EXPECT_EQ(animation.ticks, 0);
  EXPECT_EQ(Window().PicturePos(), 1);
  RunChange();
  EXPECT_EQ(Window().SecondCount(), 0);  // what they would have counted is gone
  EXPECT_EQ(Window().PicturePos(), 1);
}

TEST_F(SaverWindowTest, ChangeWipesThePictureInAndEndsWithAFullCopy) {
  Window().Load();
  TicksUntilChange();
  const int frames = RunChange();
  EXPECT_GT(frames, 1);
  EXPECT_EQ(display, gfx::Surface(kW, kH, kRed));
  EXPECT_EQ(Window().ComposedPicture(), gfx::Surface(kW, kH, kRed));
  EXPECT_EQ(host.presented.back(), (std::vector<gfx::Rect>{{0, 0, kW, kH}}));
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "choose effect"), 1);
  EXPECT_EQ(pictures.prepared.back(), "b.gif");  // the next one is prepared while this one stands
  Window().OnAnimationClock();
  EXPECT_EQ(animation.ticks, 1);
}

// One draw of the program's generator per change and no reseed: over many changes the three
// kinds come about equally often, and the generator has moved exactly as far as that many draws
// move a copy of it (a reseed would have moved it elsewhere).
TEST_F(SaverWindowTest, WipeKindIsDrawnFromTheProgramRandomWithoutReseeding) {
  platform::ProgramRandom copy = random;
  Window().Load();
  constexpr int kChanges = 300;
  std::array<int, 4> seen{};
  for (int change = 0; change < kChanges; ++change) {
    TicksUntilChange();
    RunChange();
    const int kind = Window().LastWipeKind();
    ASSERT_TRUE(kind >= 1 && kind <= 3) << kind;
    ++seen[static_cast<std::size_t>(kind)];
  }
  for (int kind = 1; kind <= 3; ++kind) EXPECT_GT(seen[static_cast<std::size_t>(kind)], 70) << "kind " << kind;
  for (int draw = 0; draw < kChanges; ++draw) copy.Next();
  EXPECT_EQ(random.state(), copy.state());
}

TEST_F(SaverWindowTest, ChangeTimingRunsFromTheClockTickToTheFirstFrameAndThroughTheWipe) {
  pictures.holding = true;
  Window().Load();
  TicksUntilChange();
  for (int i = 0; i < 5; ++i) {
    clock.tickCount += 16;
    Window().OnWipeClock();
  }
  pictures.holding = false;
  const int frames = RunChange();
  const auto timing = Window().TakeChangeTiming();
  ASSERT_TRUE(timing);
  EXPECT_EQ(timing->latencyMs, 96u);  // six passes of 16 ms
  EXPECT_EQ(timing->wipeKind, Window().LastWipeKind());
  EXPECT_EQ(timing->frames, frames);
  // 60 frames a second; the passes come every 16 ms.
  EXPECT_NEAR(timing->wipeMs, (frames - 1) * 1000.0 / 60, 16);
  EXPECT_FALSE(Window().TakeChangeTiming());  // once per change
}

TEST_F(SaverWindowTest, WaitsForAPictureThatIsNotReadyWithoutDrawing) {
  pictures.holding = true;
  Window().Load();
  TicksUntilChange();
  for (int i = 0; i < 20; ++i) {
    clock.tickCount += 16;
    host.wakeAfterMs.erase(SaverTimer::WipeClock);
    Window().OnWipeClock();
    // Each look at the picture asks for the next, sooner than a frame period.
    ASSERT_TRUE(host.wakeAfterMs.count(SaverTimer::WipeClock)) << i;
    EXPECT_LT(host.wakeAfterMs[SaverTimer::WipeClock], 16u);
  }
  EXPECT_EQ(Window().change(), SaverWindow::Change::WaitingForPicture);
  EXPECT_TRUE(host.presented.empty());
  EXPECT_EQ(Shown(), host.desktopColour);
  pictures.holding = false;
  RunChange();
  EXPECT_EQ(Shown(), kRed);
}

TEST_F(SaverWindowTest, SequentialCyclesRepeatTheOrderAndRebuildIt) {
  Window().Load();
  EXPECT_EQ(ShownOverChanges(6), (std::vector<gfx::Pixel>{kRed, kGreen, kBlue, kRed, kGreen, kBlue}));
  EXPECT_EQ(order.builds, 2);
  EXPECT_EQ(Window().PicturePos(), 0);
}

TEST_F(SaverWindowTest, RandomCycleFollowsTheFreshOrder) {
  order.nextOrder = {3, 1, 2};
  Window().Load();
  EXPECT_EQ(ShownOverChanges(6), (std::vector<gfx::Pixel>{kRed, kGreen, kBlue, kBlue, kRed, kGreen}));
}

TEST_F(SaverWindowTest, AListRenewedMeanwhileIsTakenWhenTheCycleEnds) {
  testing_support::FakeFileSystem files;
  files.AddFolder("C:\\p");
  const catalogue::ImageKinds kinds{1, 1, 1, 1};
  catalogue::PictureList renewedList;
  renewedList.ImageFiles = {"", "C:\\p\\c.bmp", "C:\\p\\d.wmf"};
  renewedList.ImageCount = 2;
  ASSERT_TRUE(catalogue::WriteKeptPictureList(files, "C:\\p.list", "C:\\p", kinds, renewedList));
  bool renewed = false;
  catalogue::FreshPictureList walkedAgain(program.Pictures, program.ImageSequence, files, "C:\\p.list", "C:\\p", kinds,
                                          [&renewed] { return std::exchange(renewed, false); });
  fresh = &walkedAgain;
  const gfx::Pixel kWhite = gfx::MakePixel(255, 255, 255);
  pictures.colours["C:\\p\\c.bmp"] = kBlue;
  pictures.colours["C:\\p\\d.wmf"] = kWhite;
  Window().Load();
  EXPECT_EQ(ShownOverChanges(1), (std::vector<gfx::Pixel>{kRed}));
  renewed = true;
  order.nextOrder = {2, 1};
  // The cycle under way ends with the list it began with; the next one is drawn from the new list.
  EXPECT_EQ(ShownOverChanges(4), (std::vector<gfx::Pixel>{kGreen, kBlue, kWhite, kBlue}));
  EXPECT_EQ(program.Pictures.ImageCount, 2);
  EXPECT_EQ(order.builds, 2);
}

TEST_F(SaverWindowTest, OnePictureIsShownAgainWithoutRebuildingTheOrder) {
  program.Pictures.ImageCount = 1;
  program.ImageSequence = {0, 1};
  Window().Load();
  for (int change = 0; change < 3; ++change) {
    TicksUntilChange();
    RunChange();
    EXPECT_EQ(Shown(), kRed);
    EXPECT_EQ(Window().PicturePos(), 0);
  }
  EXPECT_EQ(order.builds, 0);
  EXPECT_EQ(std::count(pictures.prepared.begin(), pictures.prepared.end(), "a.jpg"), 4);
}

TEST_F(SaverWindowTest, FileThatCannotBeLoadedShowsThePreviousPictureAgain) {
  pictures.colours.erase("b.gif");
  Window().Load();
  TicksUntilChange();
  RunChange();
  EXPECT_TRUE(Window().TakeChangeTiming()->pictureLoaded);
  TicksUntilChange();
  const int frames = RunChange();
  EXPECT_GT(frames, 1);  // still a transition
  EXPECT_EQ(Shown(), kRed);
  const auto timing = Window().TakeChangeTiming();  // the diagnostics say why
  ASSERT_TRUE(timing);
  EXPECT_FALSE(timing->pictureLoaded);
  EXPECT_EQ(timing->pictureFailure, pictures::LoadFailure::NoRecognisableHeader);
  EXPECT_EQ(Window().PicturePos(), 2);  // the show goes on with the next file
  TicksUntilChange();
  RunChange();
  EXPECT_EQ(Shown(), kBlue);
}

TEST_F(SaverWindowTest, BeforeAnyLoadTheGreySquareIsComposed) {
  pictures.colours.clear();
  program.Settings.BackColor = 0x00FF0000;  // blue as 0x00BBGGRR
  Window().Load();
  TicksUntilChange();
  RunChange();
  // 855 twips is 57 pixels, larger than this 64 x 48 screen's height: centred at ((960 - 855) / 15) \ 2 = 3.
  const gfx::Pixel grey = gfx::PixelFromColorRef(pictures::kPictureBoxGrey), blue = gfx::MakePixel(0, 0, 255);
  EXPECT_EQ(display.at(3, 10), grey);
  EXPECT_EQ(display.at(59, 10), grey);
  EXPECT_EQ(display.at(2, 10), blue);
  EXPECT_EQ(display.at(60, 10), blue);
}

TEST_F(SaverWindowTest, KeysAndClicksEndTheShowMovesDoNot) {
  struct Case {
    const char* runMode;
    bool click;
    bool cursorShown;
  };
  for (const Case c : {Case{"S", false, true}, Case{"S", true, true}, Case{"", false, false}, Case{"", true, false}}) {
    SCOPED_TRACE(testing::Message() << "mode '" << c.runMode << "' click " << c.click);
    window.reset();
    host = FakeSaverHost{};
    program.RunMode = c.runMode;
    Window().Load();
    host.calls.clear();
    if (c.click) Window().OnDisplayClick();
    else Window().OnKeyDown();
    std::vector<std::string> expected = {"music stop"};
    if (c.cursorShown) expected.push_back("show cursor");
    expected.push_back("end");
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(Window().ended());
    Window().OnKeyDown();  // nothing runs after the end
    Window().OnSlideshowClock();
    EXPECT_EQ(host.calls, expected);
  }
}

TEST_F(SaverWindowTest, KeyDuringAChangeEndsAtOnce) {
  Window().Load();
  TicksUntilChange();
  clock.tickCount += 16;
  Window().OnWipeClock();
  clock.tickCount += 16;
  Window().OnWipeClock();
  ASSERT_EQ(Window().change(), SaverWindow::Change::Wiping);
  Window().OnKeyDown();
  EXPECT_TRUE(host.endedProcess);
  const std::size_t presented = host.presented.size();
  clock.tickCount += 16;
  Window().OnWipeClock();
  EXPECT_EQ(host.presented.size(), presented);
}

TEST_F(SaverWindowTest, EndShowStopsTheMusicTimersThatRun) {
  music.musicFileClock = true;
  music.cdClock = true;
  Window().Load();
  host.calls.clear();
  Window().OnKeyDown();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"cd clock off", "music file clock off", "music stop", "show cursor", "end"}));
}

TEST_F(SaverWindowTest, MusicTimersFollowTheMusic) {
  music.musicFileClock = true;
  music.cdClock = true;
  Window().Load();
  EXPECT_TRUE(host.On(SaverTimer::MusicFileClock));
  music.stopCdClockAtNextTick = true;
  Window().OnCdClock();
  EXPECT_FALSE(host.On(SaverTimer::CdClock));
  host.calls.clear();
  Window().OnKeyDown();
  EXPECT_EQ(host.calls.front(), "music file clock off");  // polling had stopped: no second stop of the CD clock
}

// The tick count wraps from 0xFFFFFFFF to 0 between the first and the second frame: the wipe
// goes on and draws as many frames as the same wipe drawn on its own.
TEST_F(SaverWindowTest, WipeGoesOnAcrossTheTickWrapAround) {
  clock.tickCount = 0xFFFFFFFFu - 20;  // the first pass runs at -4, the second at +12
  Window().Load();
  TicksUntilChange();
  const int frames = RunChange();
  EXPECT_LT(clock.tickCount, 0x10000u);  // it did wrap
  WipeTransition alone(kW, kH, Window().LastWipeKind());
  gfx::Surface target(kW, kH), source(kW, kH);
  std::vector<gfx::Rect> changed;
  int expected = 0;
  while (alone.DrawFrame(target, source, changed)) ++expected;
  EXPECT_GE(expected, 2);
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(Shown(), kRed);
  // The change's timing counts across the wrap too: 60 frames a second, passes 16 ms apart.
  const auto timing = Window().TakeChangeTiming();
  ASSERT_TRUE(timing);
  EXPECT_NEAR(timing->wipeMs, (frames - 1) * 1000.0 / 60, 16);
}

TEST_F(SaverWindowTest, WipeFramesComeSixtyASecondNotAtEveryWake) {
  SetTime(1'000'000);
  Window().Load();
  TicksUntilChange();
  Window().OnWipeClock();  // the first frame at once
  const std::size_t presented = host.presented.size();
  for (std::int64_t us : {1'000'001, 1'016'000, 1'016'666}) {
    SetTime(us);
    Window().OnWipeClock();
    EXPECT_EQ(host.presented.size(), presented) << us;
  }
  SetTime(1'016'667);
  Window().OnWipeClock();
  EXPECT_EQ(host.presented.size(), presented + 1);
  EXPECT_EQ(host.wakeAfterMs[SaverTimer::WipeClock], 17u);  // the next frame is due 16.67 ms on
}

struct HostTimers {
  const char* name;
  std::int64_t granularityUs;
  std::uint32_t fixedPeriodMs;  // 0: the timer wakes when the window asks
};
constexpr HostTimers kHostTimers[] = {
    {"stock Windows clock", 15'625, 0},
    {"1 ms clock", 1'000, 0},
    {"16 ms timer on the stock clock (fires every 31.25 ms)", 15'625, 16},
    {"16 ms timer on a 1 ms clock", 1'000, 16},
    {"10 ms timer on a 1 ms clock", 1'000, 10},
};

TEST_F(SaverWindowTest, AnimationTicksSixtyASecondWhateverTheHostsTimers) {
  for (const HostTimers& t : kHostTimers) {
    SCOPED_TRACE(t.name);
    window.reset();
    animation.ticks = 0;
    SetTime(5'000'000);
    Window().Load();
    TicksUntilChange();
    RunChange();
    ASSERT_TRUE(host.On(SaverTimer::AnimationClock));
    const std::int64_t start = *clock.monotonicUs;
    WakeUntil(SaverTimer::AnimationClock, start + 10'000'000, t.granularityUs, t.fixedPeriodMs);
    EXPECT_NEAR(animation.ticks, 600, 3);
  }
}

TEST_F(SaverWindowTest, WipeFramesSixtyASecondWhateverTheHostsTimers) {
  display = gfx::Surface(1024, 768);
  pictures = FakePictureSource(1024, 768);
  pictures.colours = {{"a.jpg", kRed}};
  for (const HostTimers& t : kHostTimers) {
    SCOPED_TRACE(t.name);
    window.reset();
    SetTime(5'000'000);
    Window().Load();
    TicksUntilChange();
    host.presented.clear();
    WakeUntil(SaverTimer::WipeClock, 60'000'000, t.granularityUs, t.fixedPeriodMs,
              [&] { return Window().change() == SaverWindow::Change::None; });
    ASSERT_EQ(Window().change(), SaverWindow::Change::None);
    const auto timing = Window().TakeChangeTiming();
    ASSERT_TRUE(timing);
    SCOPED_TRACE(testing::Message() << "wipe kind " << timing->wipeKind << ", " << timing->frames << " frames");
    // From the first frame to the last: a frame every 1/60 s, give or take one late wake.
    const double expectedMs = (timing->frames - 1) * 1000.0 / 60;
    EXPECT_NEAR(timing->wipeMs, expectedMs, (t.fixedPeriodMs ? 2 * t.fixedPeriodMs : 10) + t.granularityUs / 1000.0);
    EXPECT_GT(timing->frames, 20);
  }
}

TEST_F(SaverWindowTest, AStalledHostRunsAFewTicksThenKeepsThePace) {
  SetTime(5'000'000);
  Window().Load();
  TicksUntilChange();
  RunChange();
  std::int64_t now = *clock.monotonicUs;
  Window().OnAnimationClock();  // the first tick at once
  EXPECT_EQ(animation.ticks, 1);
  SetTime(now += 2'000'000);    // two seconds without a wake: 120 ticks due
  Window().OnAnimationClock();
  EXPECT_EQ(animation.ticks, 1 + TickPacer::kMaxTicksPerWake);
  EXPECT_EQ(host.presented.back().size(), static_cast<std::size_t>(TickPacer::kMaxTicksPerWake));  // presented once
  EXPECT_EQ(host.wakeAfterMs[SaverTimer::AnimationClock], 17u);
  SetTime(now += 16'667);
  Window().OnAnimationClock();
  EXPECT_EQ(animation.ticks, 2 + TickPacer::kMaxTicksPerWake);  // back at the pace
}

TEST_F(SaverWindowTest, DamagedOrderEntriesCountAsFilesThatCannotBeLoaded) {
  program.ImageSequence = {0, 1, 99, -3};
  Window().Load();
  for (int change = 0; change < 3; ++change) {
    TicksUntilChange();
    RunChange();
    EXPECT_EQ(Shown(), kRed);
  }
  EXPECT_EQ(pictures.prepared[1], "");
}

}  // namespace
}  // namespace vantor::saver
