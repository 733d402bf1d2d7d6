// The animation tick: the disc compositing against a reference built pixel by pixel, the
// partial restore against the whole-window version frame by frame, and the present list.
#include "effects/effect_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "effects/effect_table.h"
#include "fakes/fake_clock.h"
#include "gfx/raster_ops.h"
#include "resources/disc_mask.h"

namespace vantor::effects {
namespace {

using gfx::Pixel;
using gfx::Rect;
using gfx::Surface;

constexpr int kTpp = 15;  // at 96 dpi
constexpr units::TwipsScale k96{96, 96};

// A picture with detail everywhere, so that every filter and every offset shows.
Surface TestPicture(int w, int h, int variant = 0) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.at(x, y) = gfx::MakePixel(static_cast<std::uint8_t>(x * 3 + variant * 40),
                                  static_cast<std::uint8_t>(y * 5 + (x / 7) * 11),
                                  static_cast<std::uint8_t>((x * y + variant * 90) >> 3));
  return s;
}

settings::Settings Ticked(std::initializer_list<int> effects) {
  settings::Settings s;
  for (int k : effects) s.EffectOn[static_cast<std::size_t>(k)] = 1;
  s.EffectMode = SelectedSequential;
  return s;
}

Disc StillAt(int px, int py) { return Disc{static_cast<float>(px * kTpp), static_cast<float>(py * kTpp), 0, 0}; }

struct Placed {
  int disc;  // 0..2: its parameter and its disc number
  int px, py;
};

// What the frame must be: the clean picture, and inside each disc in the order given the
// library's output for the clean square beneath it.
Surface ReferenceFrame(const Surface& composed, int effect, const std::vector<Placed>& discs,
                       const EffectAnimation& anim) {
  Surface frame = composed;
  const int w = anim.discWidthPx(), h = anim.discHeightPx();
  const Surface mask = resources::MakeDiscMask(w, h);
  for (const Placed& d : discs) {
    Surface under(w, h), filtered(w, h);
    gfx::BitBlt(under, 0, 0, w, h, composed, d.px, d.py, gfx::Rop::SrcCopy);
    CallEffect(effect, GpxImageOf(filtered), GpxImageOf(under), anim.EffectParam(d.disc), d.disc + 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (mask.at(x, y) == resources::kDiscMaskInside && frame.Contains(d.px + x, d.py + y))
          frame.at(d.px + x, d.py + y) = filtered.at(x, y);
  }
  return frame;
}

int CountDifferences(const Surface& a, const Surface& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

class EffectAnimationTest : public ::testing::Test {
 protected:
  void LoadWith(const settings::Settings& s, int w = 400, int h = 300) {
    composed = TestPicture(w, h);
    display = composed;  // the window copies the whole picture at each picture change
    anim.Load({w, h, k96}, s);
  }

  fakes::FakeClock clock;
  platform::ProgramRandom random{2024};
  EffectAnimation anim{random, clock};
  Surface composed, display;
  std::vector<Rect> changed;
};

TEST_F(EffectAnimationTest, DiscsShowTheFilteredPictureInsideAndLeaveTheCornersAlone) {
  LoadWith(Ticked({kSepia}), 600, 300);
  anim.ChooseNextEffect();
  ASSERT_EQ(anim.CurrentEffect(), kSepia);
  const std::vector<Placed> at = {{0, 10, 10}, {1, 210, 20}, {2, 410, 125}};  // squares apart
  anim.StageDiscs({StillAt(10, 10), StillAt(210, 20), StillAt(410, 125)});
  anim.Tick(display, composed, changed);
  const Surface expected = ReferenceFrame(composed, kSepia, at, anim);
  EXPECT_EQ(CountDifferences(display, expected), 0);
  // The square's corner pixels belong to the picture.
  for (const Placed& p : at) {
    EXPECT_EQ(display.at(p.px, p.py), composed.at(p.px, p.py));
    EXPECT_EQ(display.at(p.px + 169, p.py + 169), composed.at(p.px + 169, p.py + 169));
  }
}

// Every tick moves each disc's parameter one step its way before drawing, and the disc shows
// the effect at the stepped value.
TEST_F(EffectAnimationTest, EachTickStepsTheParametersAndDrawsWithTheSteppedValues) {
  LoadWith(Ticked({kBrightness}), 600, 300);
  anim.ChooseNextEffect();
  ASSERT_EQ(anim.CurrentEffect(), kBrightness);
  const std::vector<Placed> at = {{0, 10, 10}, {1, 210, 20}, {2, 410, 125}};
  for (int tick = 0; tick < 5; ++tick) {
    std::array<int, DiscCount> before{};
    for (int d = 0; d < DiscCount; ++d) before[static_cast<std::size_t>(d)] = anim.EffectParam(d);
    anim.StageDiscs({StillAt(10, 10), StillAt(210, 20), StillAt(410, 125)});
    display = composed;
    anim.Tick(display, composed, changed);
    for (int d = 0; d < DiscCount; ++d) {
      const int was = before[static_cast<std::size_t>(d)], now = anim.EffectParam(d);
      if (was > -100 && was < 100) {
        EXPECT_EQ(std::abs(now - was), 1) << "disc " << d << " tick " << tick;
      }
    }
    EXPECT_EQ(CountDifferences(display, ReferenceFrame(composed, kBrightness, at, anim)), 0) << "tick " << tick;
  }
}

TEST_F(EffectAnimationTest, WhereDiscsOverlapTheLaterDiscCoversTheEarlier) {
  LoadWith(Ticked({kMetallic}));  // the metal's tint follows the disc number
  anim.ChooseNextEffect();
  const std::vector<Placed> at = {{0, 40, 40}, {1, 120, 60}, {2, 90, 110}};
  anim.StageDiscs({StillAt(40, 40), StillAt(120, 60), StillAt(90, 110)});
  anim.Tick(display, composed, changed);
  EXPECT_EQ(CountDifferences(display, ReferenceFrame(composed, kMetallic, at, anim)), 0);
  // The scene does tell the orders apart: composited 2, 1, 0 the frame would differ.
  EXPECT_GT(CountDifferences(display, ReferenceFrame(composed, kMetallic, {at[2], at[1], at[0]}, anim)), 1000);
}

TEST_F(EffectAnimationTest, DiscsPastAnEdgeAreClippedAndTheirVisiblePartDrawn) {
  LoadWith(Ticked({kSepia}));
  anim.ChooseNextEffect();
  const std::vector<Placed> at = {{0, -30, 40}, {1, 300, 250}, {2, 120, -100}};
  anim.StageDiscs({StillAt(-30, 40), StillAt(300, 250), StillAt(120, -100)});
  anim.Tick(display, composed, changed);
  EXPECT_EQ(CountDifferences(display, ReferenceFrame(composed, kSepia, at, anim)), 0);
  EXPECT_GT(CountDifferences(display, composed), 3 * 4000);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0], (Rect{0, 40, 140, 210}));
  EXPECT_EQ(changed[1], (Rect{300, 250, 400, 300}));
  EXPECT_EQ(changed[2], (Rect{120, 0, 290, 70}));
}

TEST_F(EffectAnimationTest, WithNoEffectTheDiscsStillMoveAndShowTheUntouchedFilterBuffer) {
  LoadWith(Ticked({}));
  anim.ChooseNextEffect();
  ASSERT_EQ(anim.CurrentEffect(), kNoEffect);
  anim.StageDiscs({Disc{300, 300, 45, 30}, Disc{3300, 300, -45, 60}, Disc{1500, 3000, 30, -60}});
  anim.Tick(display, composed, changed);
  // The filter buffer was never written, so the discs are black; the corners stay the picture.
  EXPECT_EQ(display.at(20 + 85, 20 + 85), 0u);
  EXPECT_EQ(display.at(20, 105), 0u);  // the disc's left rim
  EXPECT_EQ(display.at(20, 20), composed.at(20, 20));
  EXPECT_EQ(anim.discs()[0].X, 345);
  EXPECT_EQ(anim.discs()[0].Y, 330);
  anim.Tick(display, composed, changed);
  EXPECT_EQ(display.at(23 + 85, 22 + 85), 0u);            // drawn where the last tick moved it
  EXPECT_EQ(display.at(20, 105), composed.at(20, 105));  // and the old rim is the picture again
  for (int row : {0, 85, 169}) EXPECT_EQ(anim.filterOutput().at(85, row), 0u);
}

TEST_F(EffectAnimationTest, DiscsKeepTheirPositionsAndSpeedsAcrossAPictureChange) {
  settings::Settings s = Ticked({});
  s.EffectMode = AllRandom;
  LoadWith(s);
  anim.ChooseNextEffect();
  for (int tick = 0; tick < 25; ++tick) anim.Tick(display, composed, changed);
  const auto before = anim.discs();
  clock.Advance(16000);
  anim.ChooseNextEffect();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(anim.discs()[i].X, before[i].X);
    EXPECT_EQ(anim.discs()[i].Y, before[i].Y);
    EXPECT_EQ(anim.discs()[i].DX, before[i].DX);
    EXPECT_EQ(anim.discs()[i].DY, before[i].DY);
  }
}

TEST_F(EffectAnimationTest, AnUnknownModeKeepsNoEffectAndNoParameterMoves) {
  settings::Settings s = Ticked({1, 2});
  s.EffectMode = 3;
  LoadWith(s);
  for (int picture = 0; picture < 5; ++picture) {
    anim.ChooseNextEffect();
    EXPECT_EQ(anim.CurrentEffect(), kNoEffect);
    anim.Tick(display, composed, changed);
    EXPECT_EQ(anim.EffectParam(0), 0);
  }
}

TEST_F(EffectAnimationTest, LoadPlacesTheDiscsInsideTheWindowAndSizesThemToTheScreen) {
  LoadWith(Ticked({1}));
  EXPECT_EQ(anim.discWidthPx(), 170);
  for (const Disc& d : anim.discs()) {
    EXPECT_GE(d.X, 0);
    EXPECT_LE(d.X, 400 * kTpp - 2550);
    EXPECT_GE(d.Y, 0);
    EXPECT_LE(d.Y, 300 * kTpp - 2550);
  }
  struct Dpi {
    int dpi;
    int px;
  };
  // 192 dpi is 7.5 twips per pixel: the disc is its full 2550 twips, 340 pixels. 200 dpi is 7.2
  // (354.17 pixels). No density, or one past a twip per pixel, counts as 96 dpi.
  for (const Dpi c : {Dpi{96, 170}, Dpi{120, 212}, Dpi{144, 255}, Dpi{192, 340}, Dpi{200, 354}, Dpi{0, 170},
                      Dpi{-3, 170}, Dpi{1441, 170}}) {
    EffectAnimation other(random, clock);
    other.Load({1920, 1080, units::TwipsScale{c.dpi, c.dpi}}, Ticked({}));
    EXPECT_EQ(other.discWidthPx(), c.px) << c.dpi;
    EXPECT_EQ(other.discMask().width(), c.px) << c.dpi;
  }
}

// Both versions of the tick over a few hundred frames on a small screen, so that discs overlap,
// leave the edges and bounce; the effects change as pictures change. Noise (14) is left out:
// the library's noise generator runs on between calls, so two animations could not agree.
TEST(EffectAnimationRestore, ChangedSquaresGiveTheSameFramesAsTheWholeWindow) {
  const int w = 400, h = 300;
  fakes::FakeClock clock;
  clock.secondsSinceMidnight = 36000;
  platform::ProgramRandom randomA(77), randomB(77);
  EffectAnimation whole(randomA, clock), partial(randomB, clock);
  whole.SetRestore(EffectAnimation::Restore::WholeWindow);
  const settings::Settings s = Ticked({1, 2, 3, 6, 8, 9, 11, 12, 13, 15, 16});
  whole.Load({w, h, k96}, s);
  partial.Load({w, h, k96}, s);

  Surface composed, displayWhole, displayPartial;
  std::vector<Rect> changedWhole, changed;
  int overlapTicks = 0, offEdgeTicks = 0;
  for (int tick = 0; tick < 660; ++tick) {
    if (tick % 60 == 0) {  // a picture change: new picture, copied whole, next effect
      composed = TestPicture(w, h, tick / 60);
      displayWhole = composed;
      displayPartial = composed;
      clock.Advance(7000);
      whole.ChooseNextEffect();
      partial.ChooseNextEffect();
    }
    const Surface before = displayPartial;
    changed.clear();
    whole.Tick(displayWhole, composed, changedWhole);
    partial.Tick(displayPartial, composed, changed);
    ASSERT_EQ(CountDifferences(displayWhole, displayPartial), 0) << "tick " << tick;

    // Every pixel that changed lies in a rectangle the window is asked to present.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (before.at(x, y) == displayPartial.at(x, y)) continue;
        bool listed = false;
        for (const Rect& r : changed) listed |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        ASSERT_TRUE(listed) << "unlisted change at " << x << "," << y << " on tick " << tick;
      }
    for (const Rect& r : changed) {
      ASSERT_GE(r.left, 0);
      ASSERT_GE(r.top, 0);
      ASSERT_LE(r.right, w);
      ASSERT_LE(r.bottom, h);
    }

    const auto& d = partial.discs();
    for (int i = 0; i < 3; ++i) {
      offEdgeTicks += d[i].X < 0 || d[i].Y < 0 || d[i].X > w * kTpp - 2550 || d[i].Y > h * kTpp - 2550;
      for (int j = i + 1; j < 3; ++j) overlapTicks += std::hypot(d[i].X - d[j].X, d[i].Y - d[j].Y) < 2550;
    }
  }
  EXPECT_GT(overlapTicks, 20) << "the run should have had overlapping discs";
  EXPECT_GT(offEdgeTicks, 20) << "the run should have had discs past an edge";
}

// The show composes its pictures with rows a padded stride apart; the discs must read them as
// they read a plain picture (never the padding, which here holds a loud colour), over enough
// ticks that every effect runs, discs overlap and leave the edges.
TEST(EffectAnimationRestore, APaddedPictureGivesTheSameFramesAsAPlainOne) {
  const int w = 416, h = 300;  // 26 cache lines a row: padded to 27
  fakes::FakeClock clock;
  clock.secondsSinceMidnight = 36000;
  platform::ProgramRandom randomA(91), randomB(91);
  EffectAnimation plain(randomA, clock), padded(randomB, clock);
  const settings::Settings s = Ticked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16});
  plain.Load({w, h, k96}, s);
  padded.Load({w, h, k96}, s);

  Surface composed, composedPadded, displayPlain, displayPadded;
  std::vector<Rect> changedPlain, changedPadded;
  for (int tick = 0; tick < 900; ++tick) {
    if (tick % 60 == 0) {
      composed = TestPicture(w, h, tick / 60);
      composedPadded.ResizeWithStride(w, h, gfx::StrideAcrossCacheSets(w), 0x00FF00FF);
      ASSERT_GT(composedPadded.stride(), w);
      gfx::BitBlt(composedPadded, 0, 0, w, h, composed, 0, 0, gfx::Rop::SrcCopy);
      displayPlain = composed;
      displayPadded = composed;
      clock.Advance(7000);
      plain.ChooseNextEffect();
      padded.ChooseNextEffect();
    }
    changedPlain.clear();
    changedPadded.clear();
    plain.Tick(displayPlain, composed, changedPlain);
    padded.Tick(displayPadded, composedPadded, changedPadded);
    ASSERT_EQ(CountDifferences(displayPlain, displayPadded), 0) << "tick " << tick;
    ASSERT_EQ(changedPlain, changedPadded) << "tick " << tick;
  }
}

TEST(EffectAnimationRestore, PresentsFarLessThanTheWholeWindow) {
  const int w = 1024, h = 768;
  fakes::FakeClock clock;
  platform::ProgramRandom random(3);
  EffectAnimation anim(random, clock);
  anim.Load({w, h, k96}, Ticked({5}));
  anim.ChooseNextEffect();
  Surface composed = TestPicture(w, h), display = composed;
  std::vector<Rect> changed;
  for (int tick = 0; tick < 5; ++tick) anim.Tick(display, composed, changed);
  long long area = 0;
  for (const Rect& r : changed) area += static_cast<long long>(r.width()) * r.height();
  EXPECT_LE(area, 5LL * 3 * 180 * 180);
}

}  // namespace
}  // namespace vantor::effects
