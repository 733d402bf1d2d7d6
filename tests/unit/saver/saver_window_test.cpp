// SaverWindow driven by a recording host: the load's steps, the slideshow clock's timing, picture
// changes and cycles, failed loads, the end of the show on keys and clicks, and the tick wrap.
#include "saver/saver_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/program.h"
#include "fakes/fake_clock.h"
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
          ShowState{program.Settings, program.Pictures, program.ImageSequence, program.RunMode}, display,
          ScreenInfo{kW, kH, units::TwipsScale::ForDpi(96, 96)});
    }
    return *window;
  }
  // Frame ticks 16 ms apart until the change has ended; returns the number of wipe frames drawn.
  int RunChange() {
    int frames = 0;
    for (int pass = 0; pass < 10000 && Window().change() != SaverWindow::Change::None; ++pass) {
      const std::size_t before = host.presented.size();
      clock.tickCount += 16;
      Window().OnFrameTimer();
      if (Window().change() == SaverWindow::Change::Wiping && host.presented.size() > before) ++frames;
    }
    return frames;
  }
  // Timer4 ticks until a change starts; returns how many ticks it took.
  int TicksUntilChange() {
    for (int ticks = 1; ticks < 1000; ++ticks) {
      Window().OnTimer4();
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
  music.timer2 = true;  // an audio CD
  Window().Load();
  const std::vector<std::string> expected = {"capture", "animation load", "music start", "timer2 on",
                                             "show",    "topmost",        "timer4 on"};
  EXPECT_EQ(host.calls, expected);
  EXPECT_EQ(Window().SecondCount(), 2);
  EXPECT_EQ(Window().pacing().FrameDelay, 1u);
  EXPECT_EQ(Shown(), host.desktopColour);
  EXPECT_FALSE(host.On(SaverTimer::Timer3));
  EXPECT_EQ(pictures.prepared, std::vector<std::string>{"a.jpg"});  // the first picture, ahead
}

TEST_F(SaverWindowTest, ClockChangesAfterOneTickThenEveryIntervalPlusOne) {
  for (std::int16_t interval : {0, 2, 15}) {
    SCOPED_TRACE(interval);
    window.reset();
    program.Settings.Interval = interval;
    Window().Load();
    EXPECT_EQ(TicksUntilChange(), 1);
    EXPECT_FALSE(host.On(SaverTimer::Timer3));
    EXPECT_TRUE(host.On(SaverTimer::Frame));
    RunChange();
    EXPECT_EQ(Window().SecondCount(), 0);
    EXPECT_TRUE(host.On(SaverTimer::Timer3));
    EXPECT_FALSE(host.On(SaverTimer::Frame));
    EXPECT_EQ(TicksUntilChange(), interval + 1);
    RunChange();
    EXPECT_EQ(TicksUntilChange(), interval + 1);
  }
}

TEST_F(SaverWindowTest, ClockIsNotReenteredDuringAChange) {
  Window().Load();
  Window().OnTimer4();
  ASSERT_EQ(Window().change(), SaverWindow::Change::WaitingForPicture);
  clock.tickCount += 16;
  Window().OnFrameTimer();
  ASSERT_EQ(Window().change(), SaverWindow::Change::Wiping);
  for (int i = 0; i < 5; ++i) Window().OnTimer4();  // ticks falling inside the change
  Window().OnTimer3();                               // a late animation tick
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
  EXPECT_EQ(Window().PicBase(), gfx::Surface(kW, kH, kRed));
  EXPECT_EQ(host.presented.back(), (std::vector<gfx::Rect>{{0, 0, kW, kH}}));
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "choose effect"), 1);
  EXPECT_EQ(pictures.prepared.back(), "b.gif");  // the next one is prepared while this one stands
  Window().OnTimer3();
  EXPECT_EQ(animation.ticks, 1);
}

TEST_F(SaverWindowTest, WipeKindIsDrawnFromTheProgramRandomWithoutReseeding) {
  platform::ProgramRandom copy = random;
  Window().Load();
  TicksUntilChange();
  clock.tickCount += 16;
  Window().OnFrameTimer();
  EXPECT_EQ(Window().LastWipeKind(), static_cast<int>(3 * copy.Next()) + 1);
}

TEST_F(SaverWindowTest, ChangeTimingRunsFromTheClockTickToTheFirstFrameAndThroughTheWipe) {
  pictures.holding = true;
  Window().Load();
  TicksUntilChange();
  for (int i = 0; i < 5; ++i) {
    clock.tickCount += 16;
    Window().OnFrameTimer();
  }
  pictures.holding = false;
  const int frames = RunChange();
  const auto timing = Window().TakeChangeTiming();
  ASSERT_TRUE(timing);
  EXPECT_EQ(timing->latencyMs, 96u);  // six passes of 16 ms
  EXPECT_EQ(timing->wipeKind, Window().LastWipeKind());
  EXPECT_EQ(timing->frames, frames);
  EXPECT_EQ(timing->wipeMs, static_cast<std::uint32_t>(16 * frames));  // the last frame, then one more pass
  EXPECT_FALSE(Window().TakeChangeTiming());  // once per change
}

TEST_F(SaverWindowTest, WaitsForAPictureThatIsNotReadyWithoutDrawing) {
  pictures.holding = true;
  Window().Load();
  TicksUntilChange();
  for (int i = 0; i < 20; ++i) {
    clock.tickCount += 16;
    Window().OnFrameTimer();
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
  TicksUntilChange();
  const int frames = RunChange();
  EXPECT_GT(frames, 1);  // still a transition
  EXPECT_EQ(Shown(), kRed);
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
    Window().OnTimer4();
    EXPECT_EQ(host.calls, expected);
  }
}

TEST_F(SaverWindowTest, KeyDuringAChangeEndsAtOnce) {
  Window().Load();
  TicksUntilChange();
  clock.tickCount += 16;
  Window().OnFrameTimer();
  clock.tickCount += 16;
  Window().OnFrameTimer();
  ASSERT_EQ(Window().change(), SaverWindow::Change::Wiping);
  Window().OnKeyDown();
  EXPECT_TRUE(host.endedProcess);
  const std::size_t presented = host.presented.size();
  clock.tickCount += 16;
  Window().OnFrameTimer();
  EXPECT_EQ(host.presented.size(), presented);
}

TEST_F(SaverWindowTest, EndShowStopsTheMusicTimersThatRun) {
  music.timer1 = true;
  music.timer2 = true;
  Window().Load();
  host.calls.clear();
  Window().OnKeyDown();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"timer2 off", "timer1 off", "music stop", "show cursor", "end"}));
}

TEST_F(SaverWindowTest, MusicTimersFollowTheMusic) {
  music.timer1 = true;
  music.timer2 = true;
  Window().Load();
  EXPECT_TRUE(host.On(SaverTimer::Timer1));
  music.stopTimer2AtNextTick = true;
  Window().OnTimer2();
  EXPECT_FALSE(host.On(SaverTimer::Timer2));
  host.calls.clear();
  Window().OnKeyDown();
  EXPECT_EQ(host.calls.front(), "timer1 off");  // polling had stopped: no second stop of Timer2
}

TEST_F(SaverWindowTest, WipeGoesOnAcrossTheTickWrapAround) {
  clock.tickCount = 0xFFFFFF00u;
  Window().Load();
  TicksUntilChange();
  EXPECT_GT(RunChange(), 1);
  EXPECT_EQ(Shown(), kRed);
}

TEST_F(SaverWindowTest, FramesAreNotDrawnTwiceInOneMillisecond) {
  Window().Load();
  TicksUntilChange();
  clock.tickCount += 16;
  Window().OnFrameTimer();
  const std::size_t presented = host.presented.size();
  Window().OnFrameTimer();  // the tick count has not moved
  EXPECT_EQ(host.presented.size(), presented);
  clock.tickCount += 1;
  Window().OnFrameTimer();
  EXPECT_EQ(host.presented.size(), presented + 1);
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
