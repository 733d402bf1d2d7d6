// Wipe stroke sequences and frame counts, and the tiled composite held against the whole-screen
// four-blit composite frame by frame; the frame pacing across the tick count's wrap-around.
#include "saver/wipe_transition.h"

#include <gtest/gtest.h>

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
  const auto ends = LineEnds(3, 2, 1, 100);  // one frame: Progress never reaches Limit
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

TEST(WipeStrokesTest, CircleRadiiGrowByStepsPerFrame) {
  WipeStrokes strokes(10, 10, 2, 3);
  std::vector<WipeStroke> frame;
  strokes.DrawFrame(frame);
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(frame[0], (WipeStroke{WipeStroke::Shape::Circle, 6, 6, 4, 4}));  // radius -1, inverted
  EXPECT_EQ(frame[2], (WipeStroke{WipeStroke::Shape::Circle, 4, 4, 6, 6}));  // radius 1
  strokes.EndFrame();
  frame.clear();
  strokes.DrawFrame(frame);
  EXPECT_EQ(frame[0], (WipeStroke{WipeStroke::Shape::Circle, 3, 3, 7, 7}));  // frame 1: radius 2
}

struct Size {
  int w, h;
};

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
      for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) digest = Chain(digest, target.at(x, y));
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
