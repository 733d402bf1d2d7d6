// The show of a second monitor: its order is the primary show's shifted by its start offset, also
// after the primary has built a fresh order; and the music helpers of the followers.
#include "saver/follower_show.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_saver_host.h"
#include "saver/saver_window.h"

namespace vantor::saver {
namespace {

TEST(ShiftedOrder, StartsOffsetPositionsFurtherOnAndWrapsRound) {
  const catalogue::ImageSequence lead = {0, 4, 2, 3, 1};
  struct Case {
    int offset;
    int count;
    catalogue::ImageSequence shifted;
  };
  for (const Case& c : {Case{0, 4, {0, 4, 2, 3, 1}}, Case{1, 4, {0, 2, 3, 1, 4}}, Case{3, 4, {0, 1, 4, 2, 3}},
                        Case{5, 4, {0, 2, 3, 1, 4}},   // more monitors than pictures: round again
                        Case{2, 1, {0, 4}},            // one picture: every monitor shows it
                        Case{1, 6, {0, 2, 3, 1, 0, 0, 4}},  // positions the lead lacks hold 0
                        Case{1, 0, {0, 4, 2, 3, 1}}}) {
    EXPECT_EQ(ShiftedOrder(lead, c.offset, c.count), c.shifted) << c.offset << " of " << c.count;
  }
}

// Two windows as the program builds them: the primary's with the program's order, a follower
// with its own order shifted by one, each with its own host, pictures and display.
class TwoShowsTest : public testing::Test {
 protected:
  static constexpr int kW = 32, kH = 24;
  struct OneShow {
    explicit OneShow(std::vector<std::string>& log) : animation(log), music(log), pictures(kW, kH) {
      pictures.colours = {{"a.jpg", 1}, {"b.gif", 2}, {"c.bmp", 3}};
    }
    FakeSaverHost host;
    FakeShowAnimation animation;
    FakeShowMusic music;
    FakePictureSource pictures;
    gfx::Surface display{kW, kH};
    std::unique_ptr<SaverWindow> window;
    // One whole picture change; returns the picture then shown.
    gfx::Pixel NextPicture(fakes::FakeClock& clock) {
      for (int t = 0; t < 100 && window->change() == SaverWindow::Change::None; ++t) window->OnSlideshowClock();
      for (int pass = 0; pass < 10000 && window->change() != SaverWindow::Change::None; ++pass) {
        clock.tickCount += 16;
        window->OnWipeClock();
      }
      return display.at(kW / 2, kH / 2);
    }
  };

  TwoShowsTest() : primary(log), follower(log) {
    program.RunMode = "S";
    program.Settings.Interval = 1;
    program.Pictures.ImageFiles = {"", "a.jpg", "b.gif", "c.bmp"};
    program.Pictures.ImageCount = 3;
    program.ImageSequence = {0, 1, 2, 3};
    leadOrder.nextOrder = {3, 1, 2};
    followerSequence = ShiftedOrder(program.ImageSequence, 1, program.Pictures.ImageCount);
    const ScreenInfo screen{kW, kH, units::TwipsScale::ForDpi(96, 96)};
    primary.window = std::make_unique<SaverWindow>(
        SaverParts{primary.host, primary.animation, primary.music, leadOrder, primary.pictures, clock, random},
        ShowState{program.Settings, program.Pictures, program.ImageSequence, program.RunMode}, primary.display,
        screen);
    follower.window = std::make_unique<SaverWindow>(
        SaverParts{follower.host, follower.animation, silence, followerOrder, follower.pictures, clock, random},
        ShowState{program.Settings, program.Pictures, followerSequence, program.RunMode}, follower.display, screen);
    primary.window->Load();
    follower.window->Load();
  }

  std::vector<std::string> log;
  fakes::FakeClock clock;
  platform::ProgramRandom random{7};
  app::Program program;
  FakeImageOrder leadOrder;
  catalogue::ImageSequence followerSequence;
  FollowerOrder followerOrder{program.ImageSequence, 1};
  SilentMusic silence;
  OneShow primary, follower;
};

TEST_F(TwoShowsTest, TheFollowerRunsOnePictureAheadThroughTheLeadsFreshOrders) {
  std::vector<gfx::Pixel> lead, second;
  for (int change = 0; change < 6; ++change) {
    lead.push_back(primary.NextPicture(clock));
    second.push_back(follower.NextPicture(clock));
  }
  // The primary: a b c, then its fresh order c a b. The follower: b c a, then that order shifted.
  EXPECT_EQ(lead, (std::vector<gfx::Pixel>{1, 2, 3, 3, 1, 2}));
  EXPECT_EQ(second, (std::vector<gfx::Pixel>{2, 3, 1, 1, 2, 3}));
  EXPECT_EQ(leadOrder.builds, 2);  // only the primary builds orders
  EXPECT_EQ(follower.host.On(SaverTimer::MusicFileClock) || follower.host.On(SaverTimer::CdClock), false);
}

TEST(ContinuingMusic, DoesNotStartAgainButKeepsTheTimersAndTheStop) {
  std::vector<std::string> log;
  FakeShowMusic playing(log);
  playing.musicFileClock = true;
  ContinuingMusic continuing(playing);
  const settings::Settings settings;
  continuing.Start(settings);
  continuing.OnMusicFileClock();
  EXPECT_TRUE(continuing.MusicFileClockEnabled());
  continuing.Stop(settings);
  EXPECT_EQ(log, (std::vector<std::string>{"mp3 loop", "music stop"}));
}

}  // namespace
}  // namespace vantor::saver
