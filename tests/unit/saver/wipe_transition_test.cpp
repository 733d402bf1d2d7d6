// Wipe stroke sequences and frame counts, and the tiled composite held against the whole-screen
// four-blit composite frame by frame; the frame pacing across the tick count's wrap-around.
#include "saver/wipe_transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vantor::saver {
namespace {

// The frame loop exactly as described: every stroke drawn whole into a (W + 2) x (H + 2) mask,
// then four blits over the whole W x H screen.
class ReferenceWipe {
 public:
  ReferenceWipe(int w, int h, std::int16_t kind, std::int32_t steps)
      : w_(w), h_(h), strokes_(w, h, kind, steps), mask_(w + 2, h + 2), scratch_(w + 2, h + 2) {}
  bool DrawFrame(gfx::Surface& target, const gfx::Surface& source) {
    if (strokes_.Complete()) return false;
    std::vector<WipeStroke> frame;
    strokes_.DrawFrame(frame);
    for (const WipeStroke& s : frame) {
      if (s.shape == WipeStroke::Shape::Line) {
        gfx::DrawLine(mask_, s.x0, s.y0, s.x1, s.y1, kMaskWhite);
      } else {
        gfx::FillEllipse(mask_, s.x0, s.y0, s.x1, s.y1, kMaskWhite, kMaskWhite);
      }
    }
    gfx::BitBlt(scratch_, 0, 0, w_, h_, mask_, 0, 0, gfx::Rop::NotSrcCopy);
    gfx::BitBlt(target, 0, 0, w_, h_, scratch_, 0, 0, gfx::Rop::SrcAnd);
    gfx::BitBlt(mask_, 0, 0, w_, h_, source, 0, 0, gfx::Rop::SrcAnd);
    gfx::BitBlt(target, 0, 0, w_, h_, mask_, 0, 0, gfx::Rop::SrcPaint);
    strokes_.EndFrame();
    return true;
  }

 private:
  int w_, h_;
  WipeStrokes strokes_;
  gfx::Surface mask_, scratch_;
};

gfx::Surface Pattern(int w, int h, std::uint32_t seed) {
  gfx::Surface s(w, h);
  std::uint32_t v = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      v = v * 1664525u + 1013904223u;
      s.at(x, y) = v >> 8;  // the unused byte stays 0, as in a DIB
    }
  return s;
}

struct Size {
  int w, h;
};

int CountFrames(int w, int h, std::int16_t kind, std::int32_t steps) {
  WipeStrokes strokes(w, h, kind, steps);
  std::vector<WipeStroke> frame;
  int frames = 0;
  while (!strokes.Complete()) {
    strokes.DrawFrame(frame);
    strokes.EndFrame();
    ++frames;
  }
  return frames;
}

TEST(WipeStrokesTest, FrameCountsAt1024x768With30Steps) {
  EXPECT_EQ(CountFrames(1024, 768, 1, 30), 120);  // (2W + 2H + 4) / 30, rounded up
  EXPECT_EQ(CountFrames(1024, 768, 2, 30), 22);   // half diagonal 640
  EXPECT_EQ(CountFrames(1024, 768, 3, 30), 60);   // (W + H + 3) / 30, rounded up
}

// How far through its sequence a wipe is after each frame: lines drawn, or the circle's radius.
std::vector<std::int64_t> ReachAfterEachFrame(int w, int h, std::int16_t kind) {
  WipeStrokes strokes(w, h, kind, kWipeStepsPerFrame);
  std::vector<WipeStroke> lines;
  std::vector<std::int64_t> reach;
  while (!strokes.Complete()) {
    strokes.DrawFrame(lines);
    strokes.EndFrame();
    reach.push_back(kind == 2 ? strokes.progress() : static_cast<std::int64_t>(lines.size()));
  }
  return reach;
}

// Every kind takes as many frames at every size as at 1024 x 768, and at a quarter, a half and
// three quarters of them it is as far through its sequence as it was at the same share of its
// frames when every frame drew 30 strokes (those frame counts are the data), within a frame.
TEST(WipeStrokesTest, EachKindTakesItsFramesAt1024x768AndKeepsItsPaceAtEverySize) {
  struct Case {
    Size size;
    int framesAt30[3];  // sweep, circle, fan
  };
  const int framesNow[3] = {120, 22, 60};
  for (const Case c : {Case{{1024, 768}, {120, 22, 60}}, Case{{3840, 2160}, {401, 74, 201}},
                       Case{{1366, 768}, {143, 27, 72}}, Case{{2560, 1080}, {243, 47, 122}},
                       Case{{768, 1024}, {120, 22, 60}}, Case{{800, 600}, {94, 17, 47}},
                       Case{{64, 48}, {8, 2, 4}}}) {
    for (std::int16_t kind : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << c.size.w << "x" << c.size.h << " kind " << kind);
      const std::vector<std::int64_t> reach = ReachAfterEachFrame(c.size.w, c.size.h, kind);
      const int frames = framesNow[kind - 1], before = c.framesAt30[kind - 1];
      ASSERT_EQ(static_cast<int>(reach.size()), frames);
      for (int quarter = 1; quarter <= 3; ++quarter) {
        const std::size_t f = static_cast<std::size_t>(frames * quarter / 4);
        const std::int64_t then = std::min<std::int64_t>(30LL * (before * quarter / 4), reach.back());
        const std::int64_t frame = std::max<std::int64_t>(reach[f] - reach[f - 1], 30);
        EXPECT_NEAR(static_cast<double>(reach[f - 1]), static_cast<double>(then), static_cast<double>(frame))
            << quarter << " quarters";
      }
    }
  }
}

TEST(WipeStrokesTest, UnknownKindsAreCompleteAtOnce) {
  for (std::int16_t kind : {0, 4, -1, 99}) {
    WipeStrokes strokes(1024, 768, kind, 30);
    EXPECT_EQ(strokes.limit(), 0);
    EXPECT_TRUE(strokes.Complete()) << kind;
    WipeTransition wipe(16, 12, kind);
    gfx::Surface target(16, 12, 7), source(16, 12, 9);
    std::vector<gfx::Rect> changed;
    EXPECT_FALSE(wipe.DrawFrame(target, source, changed));
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(target, gfx::Surface(16, 12, 7));
  }
}

std::vector<std::pair<int, int>> LineEnds(int w, int h, std::int16_t kind, int steps) {
  WipeStrokes strokes(w, h, kind, steps);
  std::vector<WipeStroke> all;
  while (!strokes.Complete()) {
    strokes.DrawFrame(all);
    strokes.EndFrame();
  }
  std::vector<std::pair<int, int>> ends;
  for (const WipeStroke& s : all) ends.emplace_back(s.x1, s.y1);
  return ends;
}

TEST(WipeStrokesTest, SweepRunsClockwiseRoundTheBorder) {
  // W = 3, H = 2: the top edge from x 0 to W + 1, down the right from y 1 to H + 1, back along the
  // bottom from W - 1 to -1 and up the left from H - 1 to -1.
  const std::vector<std::pair<int, int>> expected = {
      {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1},  //
      {3, 1},  {3, 2},  {3, 3},                     //
      {2, 2},  {1, 2},  {0, 2},  {-1, 2},           //
      {-1, 1}, {-1, 0}, {-1, -1}};
  const auto ends = LineEnds(3, 2, 1, 100);
  EXPECT_EQ(ends, expected);
  WipeStrokes strokes(3, 2, 1, 100);
  EXPECT_EQ(strokes.centreX(), 2);  // 1.5 rounds to even
  EXPECT_EQ(strokes.centreY(), 1);
}

TEST(WipeStrokesTest, FanOpensFromLeftEdgeToTopEdge) {
  const std::vector<std::pair<int, int>> expected = {
      {0, 2}, {1, 2}, {2, 2}, {3, 2},  // along the bottom
      {0, 2},                          // once back to (0, H) at the switch
      {3, 1}, {3, 0},                  // up the right edge
      {3, 2}};                         // and one last line to (W, H)
  EXPECT_EQ(LineEnds(3, 2, 3, 100), expected);
}

// At 1024 x 768 each frame draws `steps` radii from one less than the last frame reached; on a
// screen twice as large (half diagonal 1280) twice as many.
TEST(WipeStrokesTest, CircleRadiiGrowByStepsPerFrameScaledWithTheScreen) {
  struct Case {
    Size size;
    std::int32_t steps;
    std::vector<WipeStroke> firstAndLastOfFrames0And1;
  };
  const auto circle = [](int x0, int y0, int x1, int y1) { return WipeStroke{WipeStroke::Shape::Circle, x0, y0, x1, y1}; };
  const Case cases[] = {
      {{1024, 768}, 3, {circle(513, 385, 511, 383), circle(511, 383, 513, 385),  // radius -1 (inverted) to 1
                        circle(510, 382, 514, 386), circle(508, 380, 516, 388)}},  // then 2 to 4
      {{1024, 768}, 30, {circle(513, 385, 511, 383), circle(484, 356, 540, 412),   // -1 to 28
                         circle(483, 355, 541, 413), circle(454, 326, 570, 442)}},  // 29 to 58
      {{2048, 1536}, 30, {circle(1025, 769, 1023, 767), circle(966, 710, 1082, 826),   // -1 to 58
                          circle(965, 709, 1083, 827), circle(906, 650, 1142, 886)}},  // 59 to 118
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.w << "x" << c.size.h << " steps " << c.steps);
    WipeStrokes strokes(c.size.w, c.size.h, 2, c.steps);
    std::vector<WipeStroke> seen;
    for (int f = 0; f < 2; ++f) {
      std::vector<WipeStroke> frame;
      strokes.DrawFrame(frame);
      strokes.EndFrame();
      ASSERT_FALSE(frame.empty());
      seen.push_back(frame.front());
      seen.push_back(frame.back());
    }
    EXPECT_EQ(seen, c.firstAndLastOfFrames0And1);
  }
}

// The tiled composite against the whole-screen one, frame by frame, for every kind and for sizes
// that are not whole tiles, odd (halves rounded to even) and thin; at 300 steps these small
// screens draw as many strokes a frame as a 4K screen does at 30 (the circle's radius jumps by
// dozens of pixels a frame).
TEST(WipeTransitionTest, MatchesWholeScreenCompositeFrameByFrame) {
  for (const Size size : {Size{64, 48}, Size{37, 23}, Size{5, 80}, Size{90, 3}, Size{161, 97}}) {
    for (std::int16_t kind : {1, 2, 3}) {
      for (std::int32_t steps : {30, 7, 300}) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " kind " << kind << " steps " << steps);
        const gfx::Surface source = Pattern(size.w, size.h, 1);
        gfx::Surface fast = Pattern(size.w, size.h, 2), reference = fast;
        WipeTransition wipe(size.w, size.h, kind, steps);
        ReferenceWipe ref(size.w, size.h, kind, steps);
        std::vector<gfx::Rect> changed;
        int frame = 0;
        for (;;) {
          const bool drew = wipe.DrawFrame(fast, source, changed);
          ASSERT_EQ(drew, ref.DrawFrame(reference, source)) << "frame " << frame;
          if (!drew) break;
          ASSERT_EQ(fast, reference) << "frame " << frame;
          ++frame;
        }
        EXPECT_GT(frame, 0);
      }
    }
  }
}

std::uint64_t Chain(std::uint64_t digest, std::uint64_t value) { return (digest ^ value) * 0x100000001B3ull; }
constexpr std::uint64_t kDigestStart = 0xCBF29CE484222325ull;

// 1024 x 768, the size the wipes' pace was set for, keeps every frame of every kind pixel for
// pixel: the digests chain the whole target after each frame, as the wipes drew it when every
// frame drew 30 strokes on every screen.
TEST(WipeTransitionTest, At1024x768EveryFrameStaysAsItWas) {
  struct Golden {
    std::int16_t kind;
    int frames;
    std::uint64_t digest;
  };
  const gfx::Surface source = Pattern(1024, 768, 5), old = Pattern(1024, 768, 6);
  for (const Golden g : {Golden{1, 120, 0xE98FBD9DE897C400ull}, Golden{2, 22, 0x4A424460129FD501ull},
                           Golden{3, 60, 0xFEF1FB62B3421447ull}}) {
    gfx::Surface target = old;
    WipeTransition wipe(1024, 768, g.kind);
    std::vector<gfx::Rect> changed;
    std::uint64_t digest = kDigestStart;
    int frames = 0;
    while (wipe.DrawFrame(target, source, changed)) {
      ++frames;
      for (int y = 0; y < target.height(); ++y) {
        const gfx::Pixel* row = target.row(y);
        for (int x = 0; x < target.width(); ++x) digest = Chain(digest, row[x]);
      }
    }
    EXPECT_EQ(frames, g.frames) << "kind " << g.kind;
    EXPECT_EQ(digest, g.digest) << std::hex << "kind " << g.kind << ": 0x" << digest;
  }
}

// The lines of a whole sweep or fan in order, whichever frames they fall in, at sizes other than
// 1024 x 768: the digests are of the lines as they were when every frame drew 30 of them.
TEST(WipeStrokesTest, LinesRunAsTheyDidAtEverySize) {
  struct Golden {
    Size size;
    std::int16_t kind;
    std::size_t lines;
    std::uint64_t digest;
  };
  for (const Golden g : {Golden{{3840, 2160}, 1, 12005, 0xD1DD957B683B0106ull}, Golden{{3840, 2160}, 3, 6003, 0x18274FF3A4167BA5ull},
                         Golden{{1366, 768}, 1, 4273, 0x0225184574B4165Bull}, Golden{{1366, 768}, 3, 2137, 0x0E5A4A3CAF8724DCull},
                         Golden{{2560, 1080}, 1, 7285, 0xC7B2C518B2DFCFAAull}, Golden{{2560, 1080}, 3, 3643, 0x702885D5976E023Dull},
                         Golden{{768, 1024}, 1, 3589, 0x961E2F6E11D9411Eull}, Golden{{768, 1024}, 3, 1795, 0xE2A8418E1FD34495ull}}) {
    WipeStrokes strokes(g.size.w, g.size.h, g.kind, kWipeStepsPerFrame);
    std::vector<WipeStroke> all;
    while (!strokes.Complete()) {
      strokes.DrawFrame(all);
      strokes.EndFrame();
    }
    std::uint64_t digest = kDigestStart;
    for (const WipeStroke& s : all)
      for (int v : {s.x0, s.y0, s.x1, s.y1}) digest = Chain(digest, static_cast<std::uint32_t>(v));
    EXPECT_EQ(all.size(), g.lines) << g.size.w << "x" << g.size.h << " kind " << g.kind;
    EXPECT_EQ(digest, g.digest) << g.size.w << "x" << g.size.h << " kind " << g.kind << ": 0x" << std::hex << digest;
  }
}


TEST(WipeTransitionTest, OutsideTheRevealedAreaTheOldContentStays) {
  const int w = 40, h = 30;
  const gfx::Surface old = Pattern(w, h, 3), source(w, h, 0x00123456);
  gfx::Surface target = old;
  WipeTransition wipe(w, h, 3, 30);  // the fan: its first frame reveals only a wedge at the left
  std::vector<gfx::Rect> changed;
  ASSERT_TRUE(wipe.DrawFrame(target, source, changed));
  EXPECT_EQ(target.at(w - 1, 0), old.at(w - 1, 0));
  EXPECT_EQ(target.at(0, h - 1), 0x00123456u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool inChanged = false;
      for (const gfx::Rect& r : changed) inChanged |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      if (!inChanged) {
        ASSERT_EQ(target.at(x, y), old.at(x, y)) << x << "," << y;
      }
    }
}

TEST(WipeTransitionTest, CompleteWipeShowsThePictureAlmostEverywhere) {
  for (std::int16_t kind : {1, 2, 3}) {
    const int w = 120, h = 90;
    const gfx::Surface source = Pattern(w, h, 4);
    gfx::Surface target(w, h, 0);
    WipeTransition wipe(w, h, kind);
    std::vector<gfx::Rect> changed;
    while (wipe.DrawFrame(target, source, changed)) {
    }
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differing += target.at(x, y) != source.at(x, y);
    EXPECT_LT(differing, w * h / 100) << "kind " << kind;  // single untouched pixels may remain
  }
}

}  // namespace
}  // namespace vantor::saver
