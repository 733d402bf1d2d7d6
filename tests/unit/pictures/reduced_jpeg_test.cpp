// The reduced JPEG decoder against libjpeg's own reduced decodes of the same files (made once by
// jpeg_fixtures/make_jpeg_fixtures.cpp), every layout it takes at 1/2, 1/4 and 1/8; the layouts
// it must leave to the system's codec; and damaged files, which it declines without reading out
// of bounds.
#include "pictures/reduced_jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/area_reducer.h"
#include "pictures/jpeg_entropy.h"
#include "pictures/scaled_idct.h"
#include "unit/case_name.h"

namespace vantor::pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VANTOR_JPEG_FIXTURES_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A binary PPM as libjpeg's reference decodes are written.
gfx::Surface ReadPpm(const std::string& name) {
  const Bytes b = ReadFixture(name);
  int w = 0, h = 0, max = 0, used = 0;
  const std::string head(b.begin(), b.begin() + std::min<std::size_t>(b.size(), 32));
  if (std::sscanf(head.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3) return {};
  std::size_t at = static_cast<std::size_t>(used) + 1;
  gfx::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, at += 3) s.at(x, y) = gfx::MakePixel(b[at], b[at + 1], b[at + 2]);
  return s;
}

struct Difference {
  int largest = 0;
  double mean = 0;
};
// Over the first `width` x `height` pixels (all of them when 0).
Difference Compare(const gfx::Surface& a, const gfx::Surface& b, int width = 0, int height = 0) {
  width = width ? width : a.width();
  height = height ? height : a.height();
  Difference d;
  long long sum = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const gfx::Pixel p = a.at(x, y), q = b.at(x, y);
      for (const int shift : {0, 8, 16}) {
        const int e = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
        d.largest = std::max(d.largest, e);
        sum += e;
      }
    }
  d.mean = static_cast<double>(sum) / (3.0 * width * height);
  return d;
}

// Means of aligned groups of 2^steps x 2^steps pixels (fewer at the right and bottom edges).
gfx::Surface GroupMeans(const gfx::Surface& full, int steps) {
  const int k = 1 << steps;
  gfx::Surface out((full.width() + k - 1) / k, (full.height() + k - 1) / k);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      int sum[3] = {}, n = 0;
      for (int sy = y * k; sy < std::min(full.height(), y * k + k); ++sy)
        for (int sx = x * k; sx < std::min(full.width(), x * k + k); ++sx, ++n)
          for (int c = 0; c < 3; ++c) sum[c] += (full.at(sx, sy) >> (8 * c)) & 0xFF;
      out.at(x, y) = gfx::MakePixel(static_cast<std::uint8_t>((sum[2] + n / 2) / n),
                                    static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                                    static_cast<std::uint8_t>((sum[0] + n / 2) / n));
    }
  return out;
}

struct Layout {
  const char* name;
  bool squareSampling;  // chroma subsampled alike both ways, or not at all
  bool whole = true;    // libjpeg's whole decode is among the fixtures
};
const Layout kTaken[] = {
    {"h2v2_61x45", true},          {"h1v1_40x33", true},           {"h2v1_53x37", false},
    {"h1v2_37x53", false},         {"grey_45x29", true},           {"h2v2_restart3_70x50", true},
    {"grey_restart1_30x20", true}, {"h2v2_q5_sof1_48x40", true},   {"h2v2_optimised_64x48", true},
    {"rgb_33x31", true},
    {"h2v2_restart7_320x240", true, false},  // drawn on threads beside the decoding
};

class ReducedJpegLayoutTest : public ::testing::TestWithParam<Layout> {};

// At full scale, libjpeg's whole decode. At a reduction, two references: libjpeg's whole decode
// averaged in groups, which is what decoding at a reduced scale stands for, and libjpeg's own
// reduced decode. Against the second only where
// libjpeg, too, transforms chroma at the output's scale: with 4:2:2 or 4:4:0 it transforms a
// smaller block and upsamples it, which blurs chroma that this decoder keeps.
TEST_P(ReducedJpegLayoutTest, MatchesLibjpegAtEveryScale) {
  const std::string name = GetParam().name;
  const Bytes file = ReadFixture(name + ".jpg");
  const gfx::Surface full = GetParam().whole ? ReadPpm(name + ".full.ppm") : gfx::Surface();
  {  // at full scale, chroma upsampled as libjpeg does
    const std::optional<gfx::Surface> ours = DecodeJpegAtReducedScale(file, 0);
    ASSERT_TRUE(ours.has_value());
    if (GetParam().whole) {
      const Difference d = Compare(*ours, full);
      EXPECT_LE(d.largest, 3);
      EXPECT_LE(d.mean, 0.05);
    } else {  // against libjpeg's 1/2, as the reductions are against its whole decode below
      const gfx::Surface half = ReadPpm(name + ".s1.ppm");
      const Difference d = Compare(GroupMeans(*ours, 1), half, ours->width() >> 1, ours->height() >> 1);
      EXPECT_LE(d.largest, 28);
      EXPECT_LE(d.mean, 4.5);
    }
  }
  for (int steps = 1; steps <= 3; ++steps) {
    SCOPED_TRACE(steps);
    const std::optional<gfx::Surface> ours = DecodeJpegAtReducedScale(file, steps);
    ASSERT_TRUE(ours.has_value());
    const gfx::Surface reduced = ReadPpm(name + ".s" + std::to_string(steps) + ".ppm");
    ASSERT_EQ(ours->width(), reduced.width());
    ASSERT_EQ(ours->height(), reduced.height());
    if (GetParam().whole) {
      // Groups cut by the picture's edge stand for fewer pixels than the decoder's blocks do.
      const Difference d = Compare(*ours, GroupMeans(full, steps), full.width() >> steps, full.height() >> steps);
      EXPECT_LE(d.largest, 28);  // libjpeg's whole decode smooths chroma as it upsamples it
      EXPECT_LE(d.mean, 4.5);
    }
    if (!GetParam().squareSampling) continue;
    const Difference r = Compare(*ours, reduced);
    EXPECT_LE(r.largest, 3);
    EXPECT_LE(r.mean, 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReducedJpegLayoutTest, ::testing::ValuesIn(kTaken),
                         [](const auto& info) { return testing_names::CaseName(info.param.name); });

TEST(ReducedJpegTest, LeavesOtherLayoutsToTheSystemCodec) {
  for (const char* name : {"progressive_32x32.jpg", "arithmetic_32x32.jpg", "cmyk_32x32.jpg"}) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFixture(name);
    EXPECT_FALSE(DecodeJpegAtReducedScale(file, 1).has_value());
    EXPECT_FALSE(DecodeJpegReducedTo(file, 16, 16).has_value());
  }
}

// Which three-component files hold R, G and B as they are, told as libjpeg tells them: the show
// decodes those with this decoder at full size too, where the system codec would take them for
// YCbCr. Variants of the RGB fixture (an Adobe marker saying no transform, components R, G, B).
TEST(ReducedJpegTest, StoredAsRgbIsToldAsLibjpegTellsIt) {
  const Bytes rgb = ReadFixture("rgb_33x31.jpg");
  const auto find = [&](std::initializer_list<std::uint8_t> marker) {
    return static_cast<std::size_t>(std::search(rgb.begin(), rgb.end(), marker.begin(), marker.end()) - rgb.begin());
  };
  const std::size_t frame = find({0xFF, 0xC0}), scan = find({0xFF, 0xDA}), adobe = find({'A', 'd', 'o', 'b', 'e'});
  ASSERT_LT(scan, rgb.size());
  const auto numbered = [&](Bytes b) {  // components 1, 2, 3, in the frame and in the scan
    for (std::size_t i = 0; i < 3; ++i) b[frame + 10 + 3 * i] = b[scan + 5 + 2 * i] = static_cast<std::uint8_t>(1 + i);
    return b;
  };
  const auto withAdobeTransform = [&](Bytes b, std::uint8_t transform) {
    b[adobe + 11] = transform;
    return b;
  };
  const auto withoutAdobe = [&](Bytes b) {
    b[adobe + 4] = 'x';
    return b;
  };
  const auto withJfif = [&](Bytes b) {
    const Bytes app0 = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.begin() + 2, app0.begin(), app0.end());
    return b;
  };
  struct Case {
    const char* name;
    Bytes file;
    bool rgb;
  } cases[] = {
      {"Adobe: no transform; named R, G, B", rgb, true},
      {"Adobe: no transform; numbered 1, 2, 3", numbered(rgb), true},
      {"Adobe: YCbCr; named R, G, B", withAdobeTransform(rgb, 1), false},
      {"no Adobe marker; named R, G, B", withoutAdobe(rgb), true},
      {"no Adobe marker; numbered 1, 2, 3", withoutAdobe(numbered(rgb)), false},
      {"JFIF: YCbCr whatever else it says", withJfif(rgb), false},
      {"YCbCr", ReadFixture("h1v1_40x33.jpg"), false},
      {"grey", ReadFixture("grey_45x29.jpg"), false},
      {"progressive: not a layout taken", ReadFixture("progressive_32x32.jpg"), false},
  };
  const gfx::Surface full = ReadPpm("rgb_33x31.full.ppm");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsStoredRgbJpeg(c.file), c.rgb);
    if (!c.rgb) continue;
    const std::optional<gfx::Surface> whole = DecodeJpegAtReducedScale(c.file, 0);  // as the show does then
    ASSERT_TRUE(whole.has_value());
    EXPECT_LE(Compare(*whole, full).largest, 3);
  }
}

TEST(ReducedJpegTest, ReductionIsTheMostThatStaysAtOrAboveTheShownSize) {
  struct Case {
    int w, h, shownW, shownH, steps;
  } cases[] = {
      {16384, 16384, 2160, 2160, 2},  // 4096 shown at 2160: 1/8 would be 2048
      {6000, 4000, 3840, 2560, 0},    // less than half: decoded whole
      {6000, 4000, 1500, 1000, 2},
      {101, 101, 51, 51, 1},          // 1/2 of 101 is 51, rounded up
      {100, 100, 51, 50, 0},
      {64, 64, 1, 1, 3},              // never past 1/8
      {64, 64, 64, 64, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.shownW << "x" << c.shownH);
    EXPECT_EQ(JpegReductionSteps(c.w, c.h, c.shownW, c.shownH), c.steps);
  }
}

// What the show asks for: the picture at its shown size, from the reduction not below it (from
// the whole decode when even 1/2 is below it), written into the caller's memory when it fits.
TEST(ReducedJpegTest, ReducedToTheShownSizeFromTheDecodeNotBelowIt) {
  const Bytes file = ReadFixture("h2v2_restart3_70x50.jpg");
  struct Case {
    int w, h, steps;
  } cases[] = {{69, 50, 0}, {51, 37, 0}, {36, 25, 0}, {35, 25, 1}, {30, 20, 1}, {17, 12, 2}, {9, 7, 3}, {5, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    gfx::Surface into(c.w, c.h);
    const std::optional<gfx::Surface> ours = DecodeJpegReducedTo(file, c.w, c.h, &into);
    ASSERT_TRUE(ours.has_value());
    ASSERT_EQ(ours->width(), c.w);
    ASSERT_EQ(ours->height(), c.h);
    EXPECT_EQ(ours->row(0), into.row(0));
    const std::string reference = c.steps ? ".s" + std::to_string(c.steps) + ".ppm" : ".full.ppm";
    const Difference d = Compare(*ours, gfx::ReduceByAreaAveraging(ReadPpm("h2v2_restart3_70x50" + reference), c.w, c.h));
    EXPECT_LE(d.largest, 4);
    EXPECT_LE(d.mean, 0.6);
  }
  // Its own size and larger are the system codec's, whose pixels they keep exactly.
  for (const auto& [w, h] : {std::pair{70, 50}, {71, 50}, {70, 51}, {0, 25}})
    EXPECT_FALSE(DecodeJpegReducedTo(file, w, h).has_value()) << w << "x" << h;
}

// Position of the first byte after the marker 0xFF `marker`.
std::size_t After(const Bytes& b, std::uint8_t marker) {
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == marker) return i + 2;
  ADD_FAILURE() << "no marker " << int{marker};
  return 0;
}

TEST(ReducedJpegTest, DamagedFilesAreDeclined) {
  const Bytes good = ReadFixture("h2v2_restart3_70x50.jpg");
  ASSERT_TRUE(DecodeJpegAtReducedScale(good, 1).has_value());
  const std::size_t frame = After(good, 0xC0), scan = After(good, 0xDA), dht = After(good, 0xC4);
  const std::size_t entropy = scan + 12;  // three components
  const auto edit = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"cut in the image data", Bytes(good.begin(), good.begin() + static_cast<long>(entropy + 300))},
      {"cut after the first byte of data", Bytes(good.begin(), good.begin() + static_cast<long>(entropy + 1))},
      {"cut in the scan header", Bytes(good.begin(), good.begin() + static_cast<long>(scan + 5))},
      {"cut in the frame header", Bytes(good.begin(), good.begin() + static_cast<long>(frame + 6))},
      {"a restart marker missing", edit([&](Bytes& b) { b[After(b, 0xD1) - 1] = 0xD5; })},
      {"12-bit samples", edit([&](Bytes& b) { b[frame + 2] = 12; })},
      {"zero components", edit([&](Bytes& b) { b[frame + 7] = 0; })},
      {"two components", edit([&](Bytes& b) { b[frame + 7] = 2; })},
      {"zero width", edit([&](Bytes& b) { b[frame + 5] = b[frame + 6] = 0; })},
      {"past the decode limits", edit([&](Bytes& b) { b[frame + 3] = b[frame + 4] = b[frame + 5] = b[frame + 6] = 0xFF; })},
      {"sampling factor 3", edit([&](Bytes& b) { b[frame + 9] = 0x31; })},
      {"a quantisation table never defined", edit([&](Bytes& b) { b[frame + 10] = 3; })},
      {"a Huffman table never defined", edit([&](Bytes& b) { b[scan + 4] = 0x33; })},
      {"three codes of one bit", edit([&](Bytes& b) { b[dht + 3] = 3; })},
      {"no SOS component matches", edit([&](Bytes& b) { b[scan + 3] = 0x77; })},
      {"a scan of one of three components", edit([&](Bytes& b) { b[scan + 2] = 1; })},
      {"spectral selection of a progressive pass", edit([&](Bytes& b) { b[scan + 10] = 5; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int steps = 1; steps <= 3; ++steps) EXPECT_FALSE(DecodeJpegAtReducedScale(c.file, steps).has_value());
  }
}

// Bytes changed anywhere give a defined outcome: declined, or a picture of the size it should
// have; a large file (drawn on threads) also when it ends early anywhere.
TEST(ReducedJpegTest, CorruptedBytesGiveDeclineOrAWholePicture) {
  struct Case {
    const char* name;
    int rounds, w, h;
  } cases[] = {{"h2v2_61x45.jpg", 2000, 20, 15}, {"h2v2_restart7_320x240.jpg", 200, 100, 75}};
  std::uint32_t state = 12345;
  const auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes good = ReadFixture(c.name);
    for (int round = 0; round < c.rounds; ++round) {
      Bytes b = good;
      for (int i = 0; i < 4; ++i) b[(next() >> 8) % b.size()] = static_cast<std::uint8_t>(state >> 24);
      const std::optional<gfx::Surface> out = DecodeJpegReducedTo(b, c.w, c.h);
      if (out) {
        EXPECT_EQ(out->width(), c.w);
        EXPECT_EQ(out->height(), c.h);
      }
    }
    for (std::size_t cut = 700; cut < good.size(); cut += good.size() / 7)
      EXPECT_FALSE(DecodeJpegReducedTo(Bytes(good.begin(), good.begin() + static_cast<long>(cut)), c.w, c.h));
  }
}

// The full-size transform's vector form against its plain loops, over blocks of every shape
// (rows and columns of coefficients used) with values from small to far past the sample range.
TEST(ScaledIdctTest, VectorFormIsThePlainLoopsToTheBit) {
  std::uint32_t state = 99;
  const auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 3000; ++round) {
    std::int32_t f[64] = {};
    unsigned rows = 0;
    const int columns = static_cast<int>(next() >> 29) + 1;
    const int range = round % 3 == 0 ? 40 : round % 3 == 1 ? 600 : 4000;
    for (int v = 0; v < 8; ++v) {
      if (next() >> 31 && v > 0) continue;
      rows |= 1u << v;
      for (int u = 0; u < columns; ++u) f[v * 8 + u] = static_cast<int>(next() >> 16) % (2 * range + 1) - range;
    }
    std::uint8_t plain[8 * 10], vector[8 * 10];
    std::fill(std::begin(plain), std::end(plain), 7);
    std::fill(std::begin(vector), std::end(vector), 7);
    ScaledIdct(f, rows, columns, 8, 8, plain, 10, platform::SimdLevel::None);
    ScaledIdct(f, rows, columns, 8, 8, vector, 10);
    ASSERT_TRUE(std::equal(std::begin(plain), std::end(plain), std::begin(vector))) << "round " << round;
  }
}

TEST(JpegBitReaderTest, StuffingMarkersAndRestarts) {
  const Bytes data = {0xFF, 0x00, 0xAB, 0xFF, 0xD0, 0x92, 0xFF, 0xFF, 0xD1, 0x34};
  JpegBitReader bits(data);
  EXPECT_EQ(bits.ReceiveExtend(8), 0xFF);  // FF 00 is one FF of data
  EXPECT_EQ(bits.ReceiveExtend(4), 0xA);
  EXPECT_EQ(bits.ReceiveExtend(4), 0xB);
  EXPECT_FALSE(bits.Overran());
  EXPECT_EQ(bits.ReceiveExtend(1), -1);  // a zero past the marker, which is noted
  EXPECT_TRUE(bits.Overran());
  EXPECT_TRUE(bits.Restart(0));
  EXPECT_EQ(bits.ReceiveExtend(8), 0x92);
  EXPECT_FALSE(bits.Restart(2));  // RST1 follows (after a fill byte), not RST2
}

TEST(JpegHuffmanTableTest, CodesOfEveryLength) {
  // One code of each length 1..16: 0, 10, 110, ..., 1111111111111110.
  std::array<std::uint8_t, 16> counts{};
  counts.fill(1);
  counts[15] = 1;
  std::vector<std::uint8_t> symbols;
  for (int i = 0; i < 16; ++i) symbols.push_back(static_cast<std::uint8_t>(0x10 + i));
  const auto table = JpegHuffmanTable::Build(counts, symbols, false);
  ASSERT_TRUE(table.has_value());
  // Codes of lengths 1, 12 and 16, packed: 0 | 111111111110 | 1111111111111110, then ones.
  const Bytes data = {0x7F, 0xF7, 0xFF, 0x00, 0xF7, 0xFF, 0x00};  // FF 00: a stuffed FF
  JpegBitReader bits(data);
  EXPECT_EQ(bits.Decode(*table), 0x10);
  EXPECT_EQ(bits.Decode(*table), 0x10 + 11);
  EXPECT_EQ(bits.Decode(*table), 0x10 + 15);

  counts[15] = 2;  // the all-ones code of 16 bits: more codes than fit
  symbols.push_back(0x40);
  EXPECT_FALSE(JpegHuffmanTable::Build(counts, symbols, false).has_value());
  counts[15] = 1;
  symbols.pop_back();
  EXPECT_FALSE(JpegHuffmanTable::Build(counts, symbols, true).has_value());  // DC symbols past 15
}

}  // namespace
}  // namespace vantor::pictures
