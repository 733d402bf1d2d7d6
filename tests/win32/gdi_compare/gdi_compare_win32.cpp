// gdi_compare: runs GDI's BitBlt, StretchBlt (COLORONCOLOR), MoveToEx/LineTo and Ellipse on 32-bit
// top-down DIB sections and our gfx operations on copies of the same fixed-seed random input.
// Blits and stretches must be identical; lines and ellipses at most one pixel off (near_match.h).
// Prints one summary line per operation and exits 1 when any case fails.
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "win32/gdi_compare/near_match.h"
#include "gfx/ellipse_spans.h"
#include "gfx/raster_ops.h"
#include "gfx/surface.h"
#include "unit/gfx/gfx_test_util.h"

namespace {

using vantor::gfx::Pixel;
using vantor::gfx::Surface;
using vantor::gdi_compare::Match;

// The gfx unit tests' SplitMix64 generator: the same sequence on every compiler.
using Random = vantor::gfx::testing::TestRandom;

// A DIB section selected into its own memory DC; `surface` wraps its bits without copying.
class Dib {
 public:
  Dib(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as Surface
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ == nullptr || bits == nullptr) {
      std::fprintf(stderr, "CreateDIBSection(%d x %d) failed\n", width, height);
      std::exit(2);
    }
    old_ = SelectObject(dc_, bitmap_);
    surface_ = Surface::Wrap(static_cast<Pixel*>(bits), width, height, width);
  }
  ~Dib() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;

  HDC dc() const { return dc_; }
  Surface& surface() {
    GdiFlush();  // GDI may batch drawing; the bits must be current before they are read
    return surface_;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  Surface surface_;
};

void FillRandom(Surface& s, Random& random, bool fewColours) {
  const Pixel palette[] = {0, 0xFFFFFF, random.Colour(), random.Colour()};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      s.at(x, y) = fewColours ? palette[random.Next() % 4] : static_cast<Pixel>(random.Next());
}

COLORREF ColorRefOf(Pixel p) { return vantor::gfx::ColorRefFromPixel(p); }

// For --verbose: where two images differ ('.' same, 'x' different), with GDI's and our values.
void PrintDifference(const Surface& gdi, const Surface& ours) {
  for (int y = 0; y < gdi.height() && y < 64; ++y) {
    std::string line;
    for (int x = 0; x < gdi.width() && x < 64; ++x) line += gdi.at(x, y) == ours.at(x, y) ? '.' : 'x';
    std::printf("    %s\n", line.c_str());
  }
  for (int y = 0; y < gdi.height(); ++y)
    for (int x = 0; x < gdi.width(); ++x)
      if (gdi.at(x, y) != ours.at(x, y)) {
        std::printf("    first difference at (%d,%d): GDI %06X, ours %06X\n", x, y, gdi.at(x, y), ours.at(x, y));
        return;
      }
}

// One operation's tally; `Report` prints it and tells whether all passed.
struct Tally {
  std::string name;
  int cases = 0, identical = 0, nearMatch = 0, failed = 0;
  void Add(Match m, const std::string& what, bool verbose, const Surface& gdi, const Surface& ours) {
    ++cases;
    if (m == Match::Identical) ++identical;
    if (m == Match::WithinOnePixel) ++nearMatch;
    if (m == Match::Different) {
      ++failed;
      if (failed <= 5 || verbose) std::printf("  FAIL %s: %s\n", name.c_str(), what.c_str());
      if (verbose) PrintDifference(gdi, ours);
    }
  }
  bool Report() const {
    std::printf("%-10s %5d cases: %5d identical, %5d within one pixel, %5d failed\n", name.c_str(), cases, identical,
                nearMatch, failed);
    return failed == 0;
  }
};

Match Exact(const Surface& a, const Surface& b) { return a == b ? Match::Identical : Match::Different; }

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A coordinate for a rectangle edge: mostly near the surface, sometimes far outside it.
int Coordinate(Random& random, int size) {
  if (random.OneIn(40)) return random.Between(-1000000, 1000000);
  return random.Between(-size / 2 - 4, size + size / 2 + 4);
}
// A run of pixels inside [0, limit) given GDI's way, as an origin and a size of either sign.
void InsideRectangle(Random& random, int limit, int& origin, int& size) {
  const int length = random.Between(1, limit), first = random.Between(0, limit - length);
  const bool mirrored = random.OneIn(3);
  origin = mirrored ? first + length - 1 : first;
  size = mirrored ? -length : length;
}
int SignedSize(Random& random, int size) {
  int v = 0;
  while (v == 0) v = random.Between(-size - 8, size + size + 8);
  return v;
}

struct RopCase {
  vantor::gfx::Rop ours;
  DWORD gdi;
  const char* name;
};
constexpr RopCase kRops[] = {
    {vantor::gfx::Rop::SrcCopy, SRCCOPY, "SRCCOPY"},         {vantor::gfx::Rop::SrcAnd, SRCAND, "SRCAND"},
    {vantor::gfx::Rop::SrcPaint, SRCPAINT, "SRCPAINT"},      {vantor::gfx::Rop::SrcInvert, SRCINVERT, "SRCINVERT"},
    {vantor::gfx::Rop::MergePaint, MERGEPAINT, "MERGEPAINT"}, {vantor::gfx::Rop::NotSrcCopy, NOTSRCCOPY, "NOTSRCCOPY"},
};

void CompareBlits(Random& random, int count, Tally& tally, bool verbose) {
  for (int c = 0; c < count; ++c) {
    const int dw = random.Between(1, 48), dh = random.Between(1, 48);
    const int sw = random.Between(1, 48), sh = random.Between(1, 48);
    const bool sameSurface = random.OneIn(6);
    const int x = Coordinate(random, dw), y = Coordinate(random, dh);
    const int w = SignedSize(random, sw), h = SignedSize(random, sh);
    const int sx = Coordinate(random, sameSurface ? dw : sw), sy = Coordinate(random, sameSurface ? dh : sh);
    for (const RopCase& rop : kRops) {
      Dib gdiDst(dw, dh), gdiSrc(sw, sh);
      FillRandom(gdiDst.surface(), random, false);
      FillRandom(gdiSrc.surface(), random, false);
      Surface ourDst = gdiDst.surface(), ourSrc = gdiSrc.surface();
      if (sameSurface) {
        ::BitBlt(gdiDst.dc(), x, y, w, h, gdiDst.dc(), sx, sy, rop.gdi);
        vantor::gfx::BitBlt(ourDst, x, y, w, h, ourDst, sx, sy, rop.ours);
      } else {
        ::BitBlt(gdiDst.dc(), x, y, w, h, gdiSrc.dc(), sx, sy, rop.gdi);
        vantor::gfx::BitBlt(ourDst, x, y, w, h, ourSrc, sx, sy, rop.ours);
      }
      tally.Add(Exact(gdiDst.surface(), ourDst),
                Format("%s dst %dx%d src %dx%d%s (%d,%d %dx%d) from (%d,%d)", rop.name, dw, dh, sw, sh,
                       sameSurface ? " same" : "", x, y, w, h, sx, sy),
                verbose, gdiDst.surface(), ourDst);
    }
  }
}

void CompareStretch(int dw, int dh, int sw, int sh, int x, int y, int w, int h, int sx, int sy, int ssw, int ssh,
                    Random& random, Tally& tally, bool verbose) {
  Dib gdiDst(dw, dh), gdiSrc(sw, sh);
  FillRandom(gdiDst.surface(), random, false);
  FillRandom(gdiSrc.surface(), random, false);
  Surface ourDst = gdiDst.surface();
  const Surface ourSrc = gdiSrc.surface();
  SetStretchBltMode(gdiDst.dc(), COLORONCOLOR);
  ::StretchBlt(gdiDst.dc(), x, y, w, h, gdiSrc.dc(), sx, sy, ssw, ssh, SRCCOPY);
  vantor::gfx::StretchBlt(ourDst, x, y, w, h, ourSrc, sx, sy, ssw, ssh);
  tally.Add(Exact(gdiDst.surface(), ourDst),
            Format("dst %dx%d src %dx%d (%d,%d %dx%d) from (%d,%d %dx%d)", dw, dh, sw, sh, x, y, w, h, sx, sy, ssw, ssh),
            verbose, gdiDst.surface(), ourDst);
}

void CompareStretches(Random& random, int count, Tally& tally, bool verbose) {
  for (int c = 0; c < count; ++c) {
    const int dw = random.Between(1, 64), dh = random.Between(1, 64);
    const int sw = random.Between(1, 64), sh = random.Between(1, 64);
    const int x = Coordinate(random, dw), y = Coordinate(random, dh);
    int w = SignedSize(random, dw), h = SignedSize(random, dh);
    int sx = Coordinate(random, sw), sy = Coordinate(random, sh);
    int ssw = SignedSize(random, sw), ssh = SignedSize(random, sh);
    if (random.OneIn(2)) {  // half of them a source rectangle inside the source, either way round
      InsideRectangle(random, sw, sx, ssw);
      InsideRectangle(random, sh, sy, ssh);
    }
    if (random.OneIn(8)) w = random.OneIn(2) ? 1 : -1;  // extreme ratios
    if (random.OneIn(8)) ssh = random.OneIn(2) ? 1 : -1;
    CompareStretch(dw, dh, sw, sh, x, y, w, h, sx, sy, ssw, ssh, random, tally, verbose);
  }
  // Whole pictures fitted into a screen, as the show composes them, now and then mirrored.
  for (int c = 0; c < count / 20; ++c) {
    const int sw = random.Between(1, 700), sh = random.Between(1, 500);
    const int dw = random.Between(1, 400), dh = random.Between(1, 300);
    const int w = random.Between(1, dw), h = random.Between(1, dh);
    const int flipX = random.OneIn(4) ? -1 : 1, flipY = random.OneIn(4) ? -1 : 1;
    CompareStretch(dw, dh, sw, sh, (dw - w) / 2 + (flipX < 0 ? w - 1 : 0), (dh - h) / 2 + (flipY < 0 ? h - 1 : 0),
                   flipX * w, flipY * h, 0, 0, sw, sh, random, tally, verbose);
  }
}

void CompareLines(Random& random, int count, Tally& tally, bool verbose) {
  for (int c = 0; c < count; ++c) {
    const int width = random.Between(1, 64), height = random.Between(1, 64);
    Dib gdi(width, height);
    vantor::gfx::Fill(gdi.surface(), 0);
    Surface ours = gdi.surface();
    SelectObject(gdi.dc(), GetStockObject(WHITE_PEN));
    std::string what = Format("%dx%d", width, height);
    const int lines = random.Between(1, 4);
    for (int i = 0; i < lines; ++i) {
      const int x0 = Coordinate(random, width), y0 = Coordinate(random, height);
      const int x1 = Coordinate(random, width), y1 = Coordinate(random, height);
      MoveToEx(gdi.dc(), x0, y0, nullptr);
      LineTo(gdi.dc(), x1, y1);
      vantor::gfx::DrawLine(ours, x0, y0, x1, y1, 0xFFFFFF);
      what += Format(" (%d,%d)-(%d,%d)", x0, y0, x1, y1);
    }
    tally.Add(vantor::gdi_compare::CompareNear(gdi.surface(), ours).match, what, verbose, gdi.surface(), ours);
  }
  // Strokes of the wipes on a screen-like surface: from the centre or the corner to the border.
  for (int c = 0; c < count / 20; ++c) {
    const int width = random.Between(100, 400), height = random.Between(100, 300);
    Dib gdi(width, height);
    vantor::gfx::Fill(gdi.surface(), 0);
    Surface ours = gdi.surface();
    SelectObject(gdi.dc(), GetStockObject(WHITE_PEN));
    const bool fromCorner = random.OneIn(2);
    const int x0 = fromCorner ? 0 : width / 2, y0 = fromCorner ? 0 : height / 2;
    for (int i = 0; i < 30; ++i) {
      const int edge = random.Between(0, 3), along = random.Between(-1, std::max(width, height) + 1);
      const int x1 = edge == 0 ? along : edge == 1 ? width : edge == 2 ? width - along : -1;
      const int y1 = edge == 0 ? -1 : edge == 1 ? along : edge == 2 ? height : height - along;
      MoveToEx(gdi.dc(), x0, y0, nullptr);
      LineTo(gdi.dc(), x1, y1);
      vantor::gfx::DrawLine(ours, x0, y0, x1, y1, 0xFFFFFF);
    }
    tally.Add(vantor::gdi_compare::CompareNear(gdi.surface(), ours).match,
              Format("%dx%d, 30 strokes from (%d,%d)", width, height, x0, y0), verbose, gdi.surface(), ours);
  }
}

// Tall narrow ellipses lose their tips: GDI under Wine leaves those rows to whatever its point
// buffer held (stray spans appear there, different from run to run), so they are not compared.
// Returns how many rows were masked by copying GDI's pixels into ours.
int MaskRowsLeftToChance(const Surface& gdi, Surface& ours, int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const std::int64_t width = static_cast<std::int64_t>(r) - l, height = static_cast<std::int64_t>(b) - t;
  if (width <= 2 || height <= 2) return 0;
  const vantor::gfx::EllipseSpans spans(width, height);
  int masked = 0;
  for (int y = std::max(t, 0); y < std::min(b, gdi.height()); ++y) {
    if (!spans.Row(static_cast<std::int64_t>(y) - t).empty()) continue;
    for (int x = 0; x < gdi.width(); ++x) ours.at(x, y) = gdi.at(x, y);
    ++masked;
  }
  return masked;
}

// Boxes compared exactly: those our walk traces, and that GDI's walk gets right - under Wine it
// squares the width in 32 bits for boxes of even height (the start of its error term), so wider
// ones than 46341 pixels come out misshapen there, and boxes near a million pixels each way
// corrupt its heap.
bool IsComparable(int l, int t, int r, int b) {
  const std::int64_t width = std::llabs(static_cast<std::int64_t>(r) - l);
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(b) - t);
  const bool gdiOverflows = height % 2 == 0 && (width - 1) * (width - 1) > INT32_MAX;
  return vantor::gfx::EllipseSpans::CanTrace(width, height) && !gdiOverflows;
}

void CompareEllipses(Random& random, int count, Tally& tally, int& drawnAlone, int& maskedCases, bool verbose) {
  for (int c = 0; c < count + count / 20; ++c) {
    const bool screenLike = c >= count;  // the last few: circles of the wipe at screen sizes
    const int width = screenLike ? random.Between(100, 400) : random.Between(1, 64);
    const int height = screenLike ? random.Between(100, 300) : random.Between(1, 64);
    Dib gdi(width, height);
    FillRandom(gdi.surface(), random, true);
    Surface ours = gdi.surface();
    const bool white = random.OneIn(2);
    const Pixel pen = white ? 0xFFFFFF : random.Colour(), brush = white ? 0xFFFFFF : random.Colour();
    HPEN hpen = CreatePen(PS_SOLID, 1, ColorRefOf(pen));
    HBRUSH hbrush = CreateSolidBrush(ColorRefOf(brush));
    HGDIOBJ oldPen = SelectObject(gdi.dc(), hpen), oldBrush = SelectObject(gdi.dc(), hbrush);
    int l = Coordinate(random, width), t = Coordinate(random, height), r = Coordinate(random, width),
        b = Coordinate(random, height);
    if (screenLike || random.OneIn(4)) {  // a circle of the wipe: about a centre, radius -1 and up
      const int cx = random.Between(0, width), cy = random.Between(0, height);
      const int radius = random.Between(-1, screenLike ? 300 : 40);
      l = cx - radius, t = cy - radius, r = cx + radius, b = cy + radius;
    }
    if (!IsComparable(l, t, r, b)) {  // GDI under Wine misdraws these, and crashes on some
      vantor::gfx::FillEllipse(ours, l, t, r, b, pen, brush);
      ++drawnAlone;
    } else {
      Ellipse(gdi.dc(), l, t, r, b);
      vantor::gfx::FillEllipse(ours, l, t, r, b, pen, brush);
    }
    SelectObject(gdi.dc(), oldPen);
    SelectObject(gdi.dc(), oldBrush);
    DeleteObject(hpen);
    DeleteObject(hbrush);
    if (!IsComparable(l, t, r, b)) continue;
    if (MaskRowsLeftToChance(gdi.surface(), ours, l, t, r, b) > 0) ++maskedCases;
    tally.Add(vantor::gdi_compare::CompareNear(gdi.surface(), ours).match,
              Format("%dx%d Ellipse(%d,%d,%d,%d) pen %06X brush %06X", width, height, l, t, r, b, pen, brush),
              verbose, gdi.surface(), ours);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::uint64_t seed = 20261218;
  int cases = 400;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::wcscmp(argv[i], L"--verbose") == 0) verbose = true;
    else if (std::wcscmp(argv[i], L"--seed") == 0 && i + 1 < argc) seed = std::wcstoull(argv[++i], nullptr, 10);
    else if (std::wcscmp(argv[i], L"--cases") == 0 && i + 1 < argc) cases = std::wcstol(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr, "usage: gdi_compare [--seed N] [--cases N] [--verbose]\n");
      return 2;
    }
  }
  std::printf("gdi_compare seed %llu, %d cases per operation\n", static_cast<unsigned long long>(seed), cases);
  Random random(seed);
  Tally blits{"BitBlt"}, stretches{"StretchBlt"}, lines{"LineTo"}, ellipses{"Ellipse"};
  int maskedEllipses = 0, ellipsesDrawnAlone = 0;
  CompareBlits(random, cases, blits, verbose);
  CompareStretches(random, cases, stretches, verbose);
  CompareLines(random, cases, lines, verbose);
  CompareEllipses(random, cases, ellipses, ellipsesDrawnAlone, maskedEllipses, verbose);
  bool ok = blits.Report();
  ok = stretches.Report() && ok;
  ok = lines.Report() && ok;
  ok = ellipses.Report() && ok;
  std::printf("           (%d ellipses lost their tips; GDI leaves those rows to chance, not compared)\n",
              maskedEllipses);
  std::printf("           (%d ellipses too wide for GDI's 32-bit walk or our traced one: drawn by us alone)\n",
              ellipsesDrawnAlone);
  std::printf("%s\n", ok ? "all match" : "MISMATCH");
  return ok ? 0 : 1;
}
