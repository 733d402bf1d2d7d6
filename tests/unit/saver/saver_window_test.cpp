// SaverWindow driven by a recording host: the load's steps, the slideshow clock's timing, picture
// changes and cycles, failed loads, the end of the show on keys and clicks, and the tick wrap.
#include "saver/saver_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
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

// A window of any size wipes with the frames a change takes at 1024 x 768 by kind (sweep,
// circle, fan), its wipe frames reach its own far corner (not only the closing full copy does),
// and every change ends with the whole picture.
TEST_F(SaverWindowTest, WipeFramesByKindAreThoseOf1024x768OnEveryWindowSize) {
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{3840, 2160}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    window.reset();
    host.presented.clear();
    ScreenSize(w, h);
    Window().Load();
    bool wholePicture = false;
    EXPECT_EQ(FramesOfEachKind(wholePicture), (std::map<int, int>{{1, 120}, {2, 22}, {3, 60}}));
    EXPECT_TRUE(wholePicture);
    const gfx::Rect whole{0, 0, w, h};
    const bool wipeReachedTheCorner = std::any_of(host.presented.begin(), host.presented.end(), [&](const auto& rects) {
      return rects != std::vector<gfx::Rect>{whole} && std::any_of(rects.begin(), rects.end(), [&](const gfx::Rect& r) {
               return r.right == w && r.bottom == h;
             });
    });
    EXPECT_TRUE(wipeReachedTheCorner);
  }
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

// Every picture stands Interval + 1 seconds from the end of its change, wherever in the second
// the change ended: a host whose timers fire exactly when due (the slideshow clock every second
// from when it was last set or asked, the wipe clock every 16 ms), over changes whose wipes
// take different times. Measured from the end of a change to the clock tick of the next.
TEST_F(SaverWindowTest, EachPictureStandsIntervalPlusOneSecondsAfterItsChange) {
  for (std::int16_t interval : {0, 1, 5}) {
    SCOPED_TRACE(interval);
    window.reset();
    host = FakeSaverHost{};
    program.Settings.Interval = interval;
    SetTime(3'000'000);
    Window().Load();
    std::int64_t now = *clock.monotonicUs, slideshowDue = now + 1'000'000, slideshowPeriod = 1'000'000;
    std::int64_t wipeDue = 0, changeEnded = -1;
    std::vector<std::int64_t> standsMs;
    std::set<int> kinds;
    while (standsMs.size() < 8 && now < 200'000'000) {
      const bool wiping = host.On(SaverTimer::WipeClock);
      if (wiping && !wipeDue) wipeDue = now + 16'000;
      now = wiping ? std::min(wipeDue, slideshowDue) : slideshowDue;
      SetTime(now);
      if (wiping && now == wipeDue) {
        wipeDue += 16'000;
        Window().OnWipeClock();
        if (Window().change() == SaverWindow::Change::None) {
          changeEnded = now;
          wipeDue = 0;
          kinds.insert(Window().LastWipeKind());
        }
      } else {
        slideshowDue += slideshowPeriod;
        const bool changing = Window().change() != SaverWindow::Change::None;
        Window().OnSlideshowClock();
        if (!changing && Window().change() != SaverWindow::Change::None && changeEnded >= 0)
          standsMs.push_back((now - changeEnded) / 1000);
      }
      if (host.wakeAfterMs.count(SaverTimer::SlideshowClock)) {
        slideshowPeriod = host.wakeAfterMs[SaverTimer::SlideshowClock] * 1000;
        slideshowDue = now + slideshowPeriod;
        host.wakeAfterMs.erase(SaverTimer::SlideshowClock);
      }
    }
    EXPECT_GE(kinds.size(), 2u);  // wipes of different lengths
    EXPECT_EQ(standsMs, std::vector<std::int64_t>(8, (interval + 1) * 1000));
  }
}

// Timer ticks that come late or early do not shift the seconds: each asks for the next at its
// whole second after the change's end.
TEST_F(SaverWindowTest, SlideshowTicksAimAtWholeSecondsAfterTheChange) {
  program.Settings.Interval = 5;
  SetTime(2'000'000);
  Window().Load();
  TicksUntilChange();
  RunChange();
  const std::int64_t ended = *clock.monotonicUs;
  ASSERT_EQ(host.wakeAfterMs[SaverTimer::SlideshowClock], 1000u);
  for (const auto& [atMs, nextMs] : {std::pair{1030, 970}, {1990, 1010}, {3000, 1000}, {3999, 1001}}) {
    SetTime(ended + atMs * 1000);
    Window().OnSlideshowClock();
    EXPECT_EQ(host.wakeAfterMs[SaverTimer::SlideshowClock], static_cast<std::uint32_t>(nextMs)) << atMs;
  }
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

// Files that cannot be loaded are passed over within the change: each counts as shown for the
// cycle, the cycle's end rebuilds the order where the skipping passes it, and the first file
// that loads is wiped in. Only when none loads does the previous picture (at first the grey
// square) come again. Per change: what is wiped in, the files passed over, the position shown
// last and the orders built so far.
TEST_F(SaverWindowTest, FilesThatCannotBeLoadedArePassedOverWithinTheChange) {
  const gfx::Pixel kGrey = gfx::PixelFromColorRef(pictures::kPictureBoxGrey), kYellow = gfx::MakePixel(200, 200, 0);
  const std::map<std::string, gfx::Pixel> kAll = {{"a", kRed}, {"b", kGreen}, {"c", kBlue}, {"d", kYellow}};
  struct Change {
    gfx::Pixel shown;
    bool loaded;  // false: none loaded, the previous picture again
    std::vector<std::string> passedOver;
    int pos;
    int builds;
  };
  struct Case {
    const char* name;
    std::vector<std::string> files;     // the list, in order
    std::vector<std::string> unloadable;
    std::vector<std::int16_t> nextOrder;  // what each rebuild gives (empty: the same)
    std::vector<Change> changes;
  };
  const Case cases[] = {
      {"at the cycle's start", {"a", "b", "c"}, {"a"}, {},
       {{kGreen, true, {"a"}, 2, 0}, {kBlue, true, {}, 0, 1}, {kGreen, true, {"a"}, 2, 1}}},
      {"in the middle, two in a row", {"a", "b", "c", "d"}, {"b", "c"}, {},
       {{kRed, true, {}, 1, 0}, {kYellow, true, {"b", "c"}, 0, 1}, {kRed, true, {}, 1, 1}}},
      {"at the cycle's end: the new order's first follows", {"a", "b", "c"}, {"c"}, {1, 3, 2},
       {{kRed, true, {}, 1, 0}, {kGreen, true, {}, 2, 0}, {kRed, true, {"c"}, 1, 1}, {kGreen, true, {"c"}, 0, 2}}},
      {"all but the first: past the cycle's end to it", {"a", "b", "c"}, {"b", "c"}, {},
       {{kRed, true, {}, 1, 0}, {kRed, true, {"b", "c"}, 1, 1}, {kRed, true, {"b", "c"}, 1, 2}}},
      {"all of them: each tried once a change", {"a", "b", "c"}, {"a", "b", "c"}, {},
       {{kGrey, false, {"a", "b", "c"}, 0, 1}, {kGrey, false, {"a", "b", "c"}, 0, 2}}},
      {"one alone", {"a"}, {"a"}, {}, {{kGrey, false, {"a"}, 0, 0}, {kGrey, false, {"a"}, 0, 0}}},
      {"one alone that loads", {"a"}, {}, {}, {{kRed, true, {}, 0, 0}, {kRed, true, {}, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    host = FakeSaverHost{};
    order = FakeImageOrder{};
    order.nextOrder = c.nextOrder;
    pictures = FakePictureSource(kW, kH);
    program.Pictures.ImageFiles = {""};
    program.ImageSequence = {0};
    for (const std::string& f : c.files) {
      program.Pictures.ImageFiles.push_back(f);
      program.ImageSequence.push_back(static_cast<std::int16_t>(program.ImageSequence.size()));
      if (std::find(c.unloadable.begin(), c.unloadable.end(), f) == c.unloadable.end()) pictures.colours[f] = kAll.at(f);
    }
    program.Pictures.ImageCount = static_cast<std::int16_t>(c.files.size());
    Window().Load();
    for (std::size_t k = 0; k < c.changes.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "change " << k + 1);
      const Change& want = c.changes[k];
      TicksUntilChange();
      EXPECT_GT(RunChange(), 1);  // a wipe, also of the previous picture
      EXPECT_EQ(Shown(), want.shown);
      EXPECT_EQ(display, Window().ComposedPicture());
      const auto timing = Window().TakeChangeTiming();
      ASSERT_TRUE(timing);
      EXPECT_EQ(timing->pictureLoaded, want.loaded);
      std::vector<std::string> passed;
      for (const auto& p : timing->passedOver) {
        passed.push_back(p.path);
        EXPECT_EQ(p.failure, pictures::LoadFailure::NoRecognisableHeader);
      }
      EXPECT_EQ(passed, want.passedOver);
      EXPECT_EQ(Window().PicturePos(), want.pos);
      EXPECT_EQ(order.builds, want.builds);
    }
    // One effect chosen a change, however many files it passed over.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "choose effect"),
              static_cast<std::ptrdiff_t>(c.changes.size()));
  }
}

// At most 16 files a change: then the previous picture again, the 16 counting as shown; the
// next change goes on after them.
TEST_F(SaverWindowTest, PassingOverStopsAfterSixteenFiles) {
  program.Pictures.ImageFiles = {""};
  program.ImageSequence = {0};
  for (int i = 0; i < 20; ++i) {
    program.Pictures.ImageFiles.push_back("f" + std::to_string(i));
    program.ImageSequence.push_back(static_cast<std::int16_t>(i + 1));
  }
  program.Pictures.ImageCount = 20;
  pictures.colours = {{"f0", kRed}, {"f19", kBlue}};
  Window().Load();
  ShownOverChanges(1);
  const auto passed = [&] {
    const auto timing = Window().TakeChangeTiming();
    std::vector<std::string> paths;
    for (const auto& p : timing->passedOver) paths.push_back(p.path);
    return std::make_pair(timing->pictureLoaded, paths);
  };
  passed();
  EXPECT_EQ(ShownOverChanges(1), std::vector<gfx::Pixel>{kRed});
  std::vector<std::string> sixteen;
  for (int i = 1; i <= 16; ++i) sixteen.push_back("f" + std::to_string(i));
  EXPECT_EQ(passed(), std::make_pair(false, sixteen));
  EXPECT_EQ(Window().PicturePos(), 17);
  EXPECT_EQ(ShownOverChanges(1), std::vector<gfx::Pixel>{kBlue});
  EXPECT_EQ(passed(), std::make_pair(true, std::vector<std::string>{"f17", "f18"}));
  EXPECT_EQ(Window().PicturePos(), 0);
  EXPECT_EQ(order.builds, 1);
}

// At most a second from the first file that could not be loaded: a file still being prepared
// then is the next change's first (asked for once), and the previous picture comes again.
TEST_F(SaverWindowTest, PassingOverStopsAfterASecond) {
  program.Pictures.ImageFiles = {"", "a", "b", "c", "d"};
  program.ImageSequence = {0, 1, 2, 3, 4};
  program.Pictures.ImageCount = 4;
  pictures.colours = {{"a", kRed}, {"c", kGreen}, {"d", kBlue}};
  pictures.slow = {"c"};
  SetTime(1'000'000);
  Window().Load();
  EXPECT_EQ(ShownOverChanges(1), std::vector<gfx::Pixel>{kRed});
  TicksUntilChange();
  SetTime(*clock.monotonicUs + 16'000);
  Window().OnWipeClock();
  ASSERT_EQ(Window().change(), SaverWindow::Change::WaitingForPicture);
  // The file passed over is handed out at once, not only when the change has ended.
  const std::vector<SaverWindow::PassedOver> b = {{"b", pictures::LoadFailure::NoRecognisableHeader}};
  EXPECT_EQ(Window().TakePassedOver(), b);
  EXPECT_TRUE(Window().TakePassedOver().empty());
  RunChange();
  EXPECT_EQ(Shown(), kRed);
  const auto timing = Window().TakeChangeTiming();
  EXPECT_FALSE(timing->pictureLoaded);
  ASSERT_EQ(timing->passedOver.size(), 1u);
  EXPECT_EQ(timing->passedOver[0].path, "b");
  // The wipe began a second after b was found out (passes 16 ms apart), not sooner, not later.
  EXPECT_GE(timing->latencyMs, 1000u);
  EXPECT_LE(timing->latencyMs, 1040u);
  EXPECT_EQ(Window().PicturePos(), 2);
  pictures.slow.clear();
  EXPECT_EQ(ShownOverChanges(2), (std::vector<gfx::Pixel>{kGreen, kBlue}));
  EXPECT_EQ(std::count(pictures.prepared.begin(), pictures.prepared.end(), "c"), 1);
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
