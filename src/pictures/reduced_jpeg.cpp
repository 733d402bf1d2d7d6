// The reduced JPEG decoder; see reduced_jpeg.h. At a reduction every component is transformed
// straight to the output's scale: one subsampled 2:1 gets a block twice the size (a 1/2 picture's
// 4:2:0 chroma is transformed at 8 x 8), as libjpeg does, so no upsampling is needed. At full
// scale each is transformed at its own resolution into planes of the whole picture and upsampled
// as libjpeg does (chroma_upsampling.h), then coloured and reduced in bands side by side. The
// colour conversion is libjpeg's (JFIF YCbCr, 16-bit fixed point); every read is bounded by the
// file.
#include "pictures/reduced_jpeg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "gfx/area_reducer.h"
#include "pictures/chroma_upsampling.h"
#include "pictures/jpeg_entropy.h"
#include "pictures/jpeg_segments.h"
#include "pictures/picture_header.h"
#include "pictures/scaled_idct.h"
#include "platform/side_by_side.h"

namespace vantor::pictures {
namespace {

// Zigzag position -> natural (row-major) position.
constexpr std::array<std::uint8_t, 64> kNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

struct Component {
  int id = 0;
  int h = 1, v = 1;  // sampling factors
  int quant = 0;     // table number
  int dcTable = 0, acTable = 0;
  std::array<std::uint16_t, 64> q{};  // in zigzag order, latched at the scan
};

enum class Colour { Grey, YCbCr, Rgb };

struct Layout {
  int width = 0, height = 0;
  int count = 0;  // components
  std::array<Component, 3> components{};
  std::array<int, 3> scanOrder{};  // frame indices in scan order
  int hMax = 1, vMax = 1;
  int restartInterval = 0;
  Colour colour = Colour::Grey;
  std::array<std::optional<JpegHuffmanTable>, 4> dc, ac;
  std::size_t entropyAt = 0;
};

std::optional<Layout> ReadLayout(std::span<const std::uint8_t> file) {
  Layout L;
  bool frame = false, scan = false, declined = false, jfif = false;
  int adobeTransform = -1;
  std::array<std::optional<std::array<std::uint16_t, 64>>, 4> quant;
  const auto decline = [&] {
    declined = true;
    return false;
  };
  WalkJpegSegments(file, [&](const JpegSegment& s) {
    const std::span<const std::uint8_t> b = s.body;
    switch (s.marker) {
      case 0xC0:
      case 0xC1: {  // baseline and extended sequential, Huffman-coded
        if (frame || b.size() < 6) return decline();
        L.height = b[1] << 8 | b[2];
        L.width = b[3] << 8 | b[4];
        L.count = b[5];
        if (b[0] != 8 || (L.count != 1 && L.count != 3) || b.size() < 6 + 3u * L.count ||
            !DecodableSize(L.width, L.height) || L.width == 0 || L.height == 0)
          return decline();
        for (int i = 0; i < L.count; ++i) {
          Component& c = L.components[static_cast<std::size_t>(i)];
          c.id = b[6 + 3 * i];
          c.h = b[7 + 3 * i] >> 4;
          c.v = b[7 + 3 * i] & 15;
          c.quant = b[8 + 3 * i];
          if (c.h < 1 || c.h > 2 || c.v < 1 || c.v > 2 || c.quant > 3) return decline();
          for (int j = 0; j < i; ++j)
            if (L.components[static_cast<std::size_t>(j)].id == c.id) return decline();
        }
        frame = true;
        return true;
      }
      case 0xC4: {  // Huffman tables, any number in one segment
        std::size_t at = 0;
        while (at < b.size()) {
          if (b.size() - at < 17) return decline();
          const int kind = b[at] >> 4, number = b[at] & 15;
          if (kind > 1 || number > 3) return decline();
          const std::span<const std::uint8_t, 16> counts(b.data() + at + 1, 16);
          int total = 0;
          for (const std::uint8_t c : counts) total += c;
          if (b.size() - at - 17 < static_cast<std::size_t>(total)) return decline();
          auto table = JpegHuffmanTable::Build(counts, b.subspan(at + 17, static_cast<std::size_t>(total)), kind == 0);
          if (!table) return decline();
          (kind == 0 ? L.dc : L.ac)[static_cast<std::size_t>(number)] = *table;
          at += 17 + static_cast<std::size_t>(total);
        }
        return true;
      }
      case 0xDB: {  // quantisation tables, 8- or 16-bit entries
        std::size_t at = 0;
        while (at < b.size()) {
          const int precision = b[at] >> 4, number = b[at] & 15;
          const std::size_t bytes = precision ? 128 : 64;
          if (precision > 1 || number > 3 || b.size() - at - 1 < bytes) return decline();
          std::array<std::uint16_t, 64> t{};
          for (std::size_t k = 0; k < 64; ++k)
            t[k] = precision ? static_cast<std::uint16_t>(b[at + 1 + 2 * k] << 8 | b[at + 2 + 2 * k]) : b[at + 1 + k];
          quant[static_cast<std::size_t>(number)] = t;
          at += 1 + bytes;
        }
        return true;
      }
      case 0xDD:  // restart interval
        if (b.size() < 2) return decline();
        L.restartInterval = b[0] << 8 | b[1];
        return true;
      case 0xE0:
        if (b.size() >= 5 && std::memcmp(b.data(), "JFIF\0", 5) == 0) jfif = true;
        return true;
      case 0xEE:
        if (b.size() >= 12 && std::memcmp(b.data(), "Adobe", 5) == 0) adobeTransform = b[11];
        return true;
      case kJpegStartOfScan: {
        if (!frame || b.empty()) return decline();
        const int n = b[0];
        if (n != L.count || b.size() != 4 + 2u * n) return decline();  // one scan holds every component
        for (int i = 0; i < n; ++i) {
          const int id = b[1 + 2 * i];
          int found = -1;
          for (int j = 0; j < L.count; ++j)
            if (L.components[static_cast<std::size_t>(j)].id == id) found = j;
          for (int j = 0; j < i; ++j)
            if (L.scanOrder[static_cast<std::size_t>(j)] == found) found = -1;
          if (found < 0) return decline();
          Component& c = L.components[static_cast<std::size_t>(found)];
          c.dcTable = b[2 + 2 * i] >> 4;
          c.acTable = b[2 + 2 * i] & 15;
          if (c.dcTable > 3 || c.acTable > 3 || !L.dc[static_cast<std::size_t>(c.dcTable)] ||
              !L.ac[static_cast<std::size_t>(c.acTable)] || !quant[static_cast<std::size_t>(c.quant)])
            return decline();
          c.q = *quant[static_cast<std::size_t>(c.quant)];
          L.scanOrder[static_cast<std::size_t>(i)] = found;
        }
        if (b[1 + 2 * n] != 0 || b[2 + 2 * n] != 63 || b[3 + 2 * n] != 0) return decline();  // a full, first pass
        L.entropyAt = static_cast<std::size_t>(b.data() + b.size() - file.data());
        scan = true;
        return false;
      }
      default:
        // Other frame types (progressive, lossless, arithmetic, hierarchical) and the end of the
        // image before any scan; everything else (APPn, COM) is passed over.
        if (IsJpegStartOfFrame(s.marker) || s.marker == 0xCC || s.marker == 0xDE || s.marker == 0xDF ||
            s.marker == kJpegEndOfImage)
          return decline();
        return true;
    }
  });
  if (declined || !scan) return std::nullopt;
  if (L.count == 1) {
    // A single component is coded block by block whatever its sampling factors say.
    L.components[0].h = L.components[0].v = 1;
    L.colour = Colour::Grey;
  } else {
    for (int i = 0; i < L.count; ++i) {
      L.hMax = std::max(L.hMax, L.components[static_cast<std::size_t>(i)].h);
      L.vMax = std::max(L.vMax, L.components[static_cast<std::size_t>(i)].v);
    }
    int blocks = 0;
    for (int i = 0; i < L.count; ++i)
      blocks += L.components[static_cast<std::size_t>(i)].h * L.components[static_cast<std::size_t>(i)].v;
    if (blocks > 10) return std::nullopt;  // more than a coding unit may hold
    // libjpeg's choice: JFIF means YCbCr; else Adobe's transform flag; else the ids R, G, B.
    const auto& c = L.components;
    if (jfif) L.colour = Colour::YCbCr;
    else if (adobeTransform == 0) L.colour = Colour::Rgb;
    else if (adobeTransform > 1) return std::nullopt;
    else if (adobeTransform < 0 && c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B') L.colour = Colour::Rgb;
    else L.colour = Colour::YCbCr;
  }
  return L;
}

// libjpeg's YCbCr -> RGB tables.
struct YccTables {
  std::array<int, 256> crR{}, cbB{}, crG{}, cbG{};
  YccTables() {
    constexpr int kBits = 16;
    const auto fix = [](double x) { return static_cast<int>(x * (1 << kBits) + 0.5); };
    for (int i = 0; i < 256; ++i) {
      const int x = i - 128;
      crR[static_cast<std::size_t>(i)] = (fix(1.40200) * x + (1 << (kBits - 1))) >> kBits;
      cbB[static_cast<std::size_t>(i)] = (fix(1.77200) * x + (1 << (kBits - 1))) >> kBits;
      crG[static_cast<std::size_t>(i)] = -fix(0.71414) * x;
      cbG[static_cast<std::size_t>(i)] = -fix(0.34414) * x + (1 << (kBits - 1));
    }
  }
};

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// How one component is coded in a row of coding units, and drawn at the output's scale.
struct Plane {
  int h = 1, v = 1;             // blocks per coding unit
  int ox = 1, oy = 1;           // samples per block at the output's scale
  int across = 0;               // blocks across the row
  bool dcOnly = false;          // one sample a block: its mean, the DC term alone
  std::size_t firstBlock = 0;   // in a BlockRow
  const JpegHuffmanTable* dc = nullptr;
  const JpegHuffmanTable* ac = nullptr;
  std::array<std::int32_t, 64> q{};  // natural order
  std::vector<std::uint8_t> band;    // samples, a row of coding units high
  std::size_t stride = 0;
  // At full scale, the component's samples at its own resolution for the whole picture instead
  // of a band (the upsampling reads the rows around each row), and its real size within them.
  std::uint8_t* whole = nullptr;
  int realWidth = 0, realHeight = 0;
};

// A row of coding units as entropy decoding leaves it, written once in order and read once by
// the thread that transforms it, so kept compact: per block its DC term, its AC coefficients that
// are kept as entries (value << 8 | natural position) from `start`, and its shape: bits 0-7 the
// rows holding one, bits 8-11 one past the last such column, bits 16-21 their count.
struct BlockRow {
  std::vector<std::uint32_t> entries;  // room for 63 a block
  std::vector<std::uint32_t> start, shapes;
  std::vector<std::int16_t> dc;
};

struct EntropyState {
  JpegBitReader bits;
  long long done = 0;  // coding units
  int restart = 0;     // the next restart marker's number
  std::array<int, 3> prediction{};
};

bool DecodeBlock(JpegBitReader& bits, const Plane& p, int& prediction, BlockRow& row, std::size_t block,
                 std::uint32_t& used) {
  const int s0 = bits.Decode(*p.dc);
  if (s0 < 0) return false;
  prediction += bits.ReceiveExtend(s0);
  if (prediction < -32767 || prediction > 32767) return false;  // far past 8-bit samples' range
  row.dc[block] = static_cast<std::int16_t>(prediction);
  row.start[block] = used;
  std::uint32_t* entries = row.entries.data() + used;
  unsigned rows = 0, count = 0;
  int columns = 0;
  for (int k = 1; k < 64; ++k) {
    int run = 0, value = 0;
    if (!bits.DecodeShortAc(*p.ac, run, value)) {
      const int rs = bits.Decode(*p.ac);
      if (rs < 0) return false;
      run = rs >> 4;
      const int size = rs & 15;
      if (size == 0) {
        if (run != 15) break;  // end of block
        k += 15;
        continue;
      }
      value = bits.ReceiveExtend(size);  // at most 15 bits: an int16
    }
    k += run;
    if (k > 63 || p.dcOnly) continue;  // past the block's end: dropped, as libjpeg does
    const unsigned natural = kNatural[static_cast<std::size_t>(k)];
    rows |= 1u << (natural / 8);
    columns = std::max(columns, static_cast<int>(natural % 8) + 1);
    entries[count++] = (static_cast<std::uint32_t>(value) & 0xFFFFu) << 8 | natural;  // one k once: at most 63
  }
  used += count;
  row.shapes[block] = rows | static_cast<unsigned>(columns) << 8 | count << 16;
  return true;
}

// Entropy-decodes the next row of coding units into `row`, which holds zeros.
bool DecodeBlockRow(EntropyState& s, const Layout& L, const std::array<Plane, 3>& planes, int mcusX, BlockRow& row) {
  std::uint32_t used = 0;
  JpegBitReader& bits = s.bits;
  for (int mx = 0; mx < mcusX; ++mx, ++s.done) {
    if (L.restartInterval && s.done > 0 && s.done % L.restartInterval == 0) {
      if (!bits.Restart(s.restart)) return false;
      s.restart = (s.restart + 1) & 7;
      s.prediction = {};
    }
    for (int i = 0; i < L.count; ++i) {
      const int ci = L.scanOrder[static_cast<std::size_t>(i)];
      const Plane& p = planes[static_cast<std::size_t>(ci)];
      for (int by = 0; by < p.v; ++by)
        for (int bx = 0; bx < p.h; ++bx) {
          const std::size_t block =
              p.firstBlock + static_cast<std::size_t>(by) * static_cast<std::size_t>(p.across) +
              static_cast<std::size_t>(mx * p.h + bx);
          if (!DecodeBlock(bits, p, s.prediction[static_cast<std::size_t>(ci)], row, block, used)) return false;
        }
    }
    if (bits.Overran()) return false;
  }
  return true;
}

// Transforms decoded row of coding units `my` into the planes' samples.
void TransformBlockRow(const BlockRow& row, const Layout& L, std::array<Plane, 3>& planes, int my) {
  for (int i = 0; i < L.count; ++i) {
    Plane& p = planes[static_cast<std::size_t>(i)];
    std::uint8_t* const base =
        p.whole ? p.whole + static_cast<std::size_t>(my) * static_cast<std::size_t>(p.v * p.oy) * p.stride : p.band.data();
    for (int by = 0; by < p.v; ++by)
      for (int bx = 0; bx < p.across; ++bx) {
        const std::size_t block = p.firstBlock + static_cast<std::size_t>(by) * static_cast<std::size_t>(p.across) +
                                  static_cast<std::size_t>(bx);
        const std::uint32_t shape = row.shapes[block];
        std::uint8_t* at = base + static_cast<std::size_t>(by * p.oy) * p.stride +
                           static_cast<std::size_t>(bx * p.ox);
        const std::int32_t dc = row.dc[block] * p.q[0];
        if ((shape & 0xFF) == 0) {
          const double mean = std::floor(dc / 8.0 + 128.5);  // rounded, as the transform does
          const std::uint8_t level = static_cast<std::uint8_t>(std::clamp(mean, 0.0, 255.0));
          for (int y = 0; y < p.oy; ++y) std::memset(at + static_cast<std::size_t>(y) * p.stride, level, static_cast<std::size_t>(p.ox));
          continue;
        }
        const unsigned used = (shape & 0xFF) | 1u;
        const int columns = static_cast<int>(shape >> 8 & 15);
        std::int32_t f[64];
        for (int v = 0; v < 8; ++v)
          if (used >> v & 1)
            for (int u = 0; u < columns; ++u) f[v * 8 + u] = 0;
        f[0] = dc;
        const std::uint32_t* e = row.entries.data() + row.start[block];
        for (std::uint32_t k = 0, count = shape >> 16; k < count; ++k) {
          const std::uint32_t natural = e[k] & 0xFF;
          f[natural] = static_cast<std::int16_t>(e[k] >> 8) * p.q[natural];
        }
        ScaledIdct(f, used, columns, p.ox, p.oy, at, static_cast<std::ptrdiff_t>(p.stride));
      }
  }
}

// A row of samples of each component, all at the output's scale, in colour.
void ColourRow(Colour colour, const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, int width,
               gfx::Pixel* out) {
  static const YccTables ycc;
  if (colour == Colour::Grey) {
    for (int x = 0; x < width; ++x) out[x] = gfx::MakePixel(y[x], y[x], y[x]);
  } else if (colour == Colour::Rgb) {
    for (int x = 0; x < width; ++x) out[x] = gfx::MakePixel(y[x], cb[x], cr[x]);
  } else {
    for (int x = 0; x < width; ++x) {
      const int luma = y[x];
      const int b = cb[x], rr = cr[x];
      out[x] = gfx::MakePixel(
          Clamp(luma + ycc.crR[static_cast<std::size_t>(rr)]),
          Clamp(luma + ((ycc.cbG[static_cast<std::size_t>(b)] + ycc.crG[static_cast<std::size_t>(rr)]) >> 16)),
          Clamp(luma + ycc.cbB[static_cast<std::size_t>(b)]));
    }
  }
}

// Where decoded rows in colour go, one at a time.
using RowSink = std::function<void(const gfx::Pixel*)>;

// The planes' first `rows` rows of samples in colour, for `sink`.
void ColourRows(const Layout& L, const std::array<Plane, 3>& planes, int rows, std::vector<gfx::Pixel>& out,
                const RowSink& sink) {
  for (int r = 0; r < rows; ++r) {
    const auto row = [&](int i) {
      const Plane& p = planes[static_cast<std::size_t>(i < L.count ? i : 0)];
      return p.band.data() + static_cast<std::size_t>(r) * p.stride;
    };
    ColourRow(L.colour, row(0), row(1), row(2), static_cast<int>(out.size()), out.data());
    sink(out.data());
  }
}

// Rows first .. end - 1 of a full-scale picture in colour from its whole planes, each component
// upsampled to full scale as libjpeg does, each row handed to `sink`.
void ColourWholeRows(const Layout& L, const std::array<Plane, 3>& planes, int first, int end,
                     const RowSink& sink) {
  std::array<std::vector<std::uint8_t>, 3> upsampled;
  std::array<const std::uint8_t*, 3> rows{};
  for (int i = 0; i < L.count; ++i) upsampled[static_cast<std::size_t>(i)].resize(planes[static_cast<std::size_t>(i)].stride * 2);
  std::vector<gfx::Pixel> out(static_cast<std::size_t>(L.width));
  for (int y = first; y < end; ++y) {
    for (int i = 0; i < L.count; ++i) {
      const Plane& p = planes[static_cast<std::size_t>(i)];
      const bool across = p.h < L.hMax, down = p.v < L.vMax;
      const int inRow = down ? y / 2 : y;
      const std::uint8_t* nearest = p.whole + static_cast<std::size_t>(inRow) * p.stride;
      if (!across && !down) {
        rows[static_cast<std::size_t>(i)] = nearest;
        continue;
      }
      const bool lower = (y & 1) != 0;
      const int otherRow = std::clamp(lower ? inRow + 1 : inRow - 1, 0, p.realHeight - 1);
      std::uint8_t* into = upsampled[static_cast<std::size_t>(i)].data();
      UpsampleRow(nearest, p.whole + static_cast<std::size_t>(otherRow) * p.stride, across, down, lower, p.realWidth,
                  into);
      rows[static_cast<std::size_t>(i)] = into;
    }
    if (L.count == 1) rows[1] = rows[2] = rows[0];
    ColourRow(L.colour, rows[0], rows[1], rows[2], L.width, out.data());
    sink(out.data());
  }
}

// Each component's plane for decoding at 1/2^steps (steps 0 to 3). At full scale (steps 0) every
// component is transformed at its own resolution into `whole`, planes of the whole picture;
// otherwise into bands of a row of coding units, each component at the output's scale.
std::array<Plane, 3> MakePlanes(const Layout& L, int steps, std::array<std::vector<std::uint8_t>, 3>* whole) {
  const int n = 8 >> steps;
  const int mcuW = 8 * L.hMax, mcuH = 8 * L.vMax;
  const int mcusX = (L.width + mcuW - 1) / mcuW, mcusY = (L.height + mcuH - 1) / mcuH;
  std::array<Plane, 3> planes;
  std::size_t blocks = 0;
  for (int i = 0; i < L.count; ++i) {
    const Component& c = L.components[static_cast<std::size_t>(i)];
    Plane& p = planes[static_cast<std::size_t>(i)];
    p.h = c.h;
    p.v = c.v;
    p.ox = whole ? 8 : n * L.hMax / c.h;
    p.oy = whole ? 8 : n * L.vMax / c.v;
    p.dcOnly = p.ox == 1 && p.oy == 1;
    p.across = mcusX * c.h;
    p.firstBlock = blocks;
    blocks += static_cast<std::size_t>(p.across) * static_cast<std::size_t>(c.v);
    p.dc = &*L.dc[static_cast<std::size_t>(c.dcTable)];
    p.ac = &*L.ac[static_cast<std::size_t>(c.acTable)];
    for (int k = 0; k < 64; ++k) p.q[kNatural[static_cast<std::size_t>(k)]] = c.q[static_cast<std::size_t>(k)];
    p.stride = static_cast<std::size_t>(p.across) * static_cast<std::size_t>(p.ox);
    p.realWidth = (L.width * c.h + L.hMax - 1) / L.hMax;
    p.realHeight = (L.height * c.v + L.vMax - 1) / L.vMax;
    if (whole) {
      std::vector<std::uint8_t>& samples = (*whole)[static_cast<std::size_t>(i)];
      samples.resize(p.stride * static_cast<std::size_t>(mcusY * c.v * 8));
      p.whole = samples.data();
    } else {
      p.band.assign(p.stride * static_cast<std::size_t>(c.v * p.oy), 0);
    }
  }
  return planes;
}

constexpr long long kDrawnBesideDecodingFrom = 256 * 256;  // pixels

// Decodes every row of coding units into `planes`: at a reduction, each row is coloured and
// handed to `sink` as soon as it is transformed; at full scale it only fills the whole planes.
// Entropy decoding cannot be split, the rest can be done beside it: rows of coding units go
// from this thread, which decodes them, through a few row stores to drawing threads that
// transform them side by side, each into samples of its own, and hand them on in turn. Without
// threads to be had, each row is drawn here as soon as it is decoded.
bool DecodeRows(std::span<const std::uint8_t> file, const Layout& L, int steps, std::array<Plane, 3> planes,
                const RowSink& sink) {
  const int n = 8 >> steps;
  const int outWidth = (L.width + (1 << steps) - 1) >> steps, outHeight = (L.height + (1 << steps) - 1) >> steps;
  const int mcuW = 8 * L.hMax, mcuH = 8 * L.vMax;
  const int mcusX = (L.width + mcuW - 1) / mcuW, mcusY = (L.height + mcuH - 1) / mcuH;
  const bool whole = planes[0].whole != nullptr;
  std::size_t blocks = 0;
  for (int i = 0; i < L.count; ++i)
    blocks += static_cast<std::size_t>(planes[static_cast<std::size_t>(i)].across) *
              static_cast<std::size_t>(planes[static_cast<std::size_t>(i)].v);
  // Threads only where they pay: a small picture is drawn sooner than they start.
  const bool large = static_cast<long long>(L.width) * L.height >= kDrawnBesideDecodingFrom;
  const int drawers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3);
  const int storeCount = drawers + 2;
  std::vector<BlockRow> stores(static_cast<std::size_t>(storeCount));
  for (BlockRow& r : stores) {
    r.entries.resize(blocks * 63);
    r.start.resize(blocks);
    r.shapes.resize(blocks);
    r.dc.resize(blocks);
  }
  const auto storeFor = [&](int my) -> BlockRow& { return stores[static_cast<std::size_t>(my % storeCount)]; };
  std::vector<gfx::Pixel> out(static_cast<std::size_t>(outWidth));
  const auto outputRows = [&](int my) { return std::min(L.vMax * n, outHeight - my * L.vMax * n); };
  EntropyState entropy{JpegBitReader(file.subspan(L.entropyAt))};

  std::mutex m;
  std::condition_variable changed;
  int decoded = 0, sunk = 0;  // rows of coding units
  bool failed = false;
  std::vector<std::array<Plane, 3>> samples(static_cast<std::size_t>(drawers), planes);
  const auto draw = [&](int drawer) {
    std::array<Plane, 3>& own = samples[static_cast<std::size_t>(drawer)];
    for (int my = drawer; my < mcusY; my += drawers) {
      {
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return decoded > my || failed; });
        if (failed) return;
      }
      TransformBlockRow(storeFor(my), L, own, my);
      std::unique_lock<std::mutex> lock(m);
      changed.wait(lock, [&] { return sunk == my || failed; });
      if (failed) return;
      if (!whole) ColourRows(L, own, outputRows(my), out, sink);
      sunk = my + 1;
      changed.notify_all();
    }
  };
  std::vector<std::thread> drawing;
  try {
    for (int d = 0; d < drawers && large; ++d) drawing.emplace_back(draw, d);
  } catch (...) {  // not all of them: none, the rows are drawn here
    {
      std::lock_guard<std::mutex> lock(m);
      failed = true;
      changed.notify_all();
    }
    for (std::thread& t : drawing) t.join();
    drawing.clear();
    failed = false;
  }
  for (int my = 0; my < mcusY; ++my) {
    if (!drawing.empty()) {
      std::unique_lock<std::mutex> lock(m);
      changed.wait(lock, [&] { return my - sunk < storeCount; });
    }
    const bool ok = DecodeBlockRow(entropy, L, planes, mcusX, storeFor(my));
    if (drawing.empty()) {
      if (!ok) return false;
      TransformBlockRow(storeFor(my), L, planes, my);
      if (!whole) ColourRows(L, planes, outputRows(my), out, sink);
      continue;
    }
    std::lock_guard<std::mutex> lock(m);
    if (!ok) failed = true;
    else decoded = my + 1;
    changed.notify_all();
    if (failed) break;
  }
  for (std::thread& t : drawing) t.join();
  return !failed;
}

using ColourRowsOf = std::function<void(int first, int end, const RowSink& sink)>;

// A full-scale decode: the whole planes are decoded, then `piece(i, colour)` is done for the
// `pieces` pieces side by side, where colour(first, end, sink) hands full-scale rows first ..
// end - 1 in colour to `sink`. False when the decode fails, or a piece does. Declined where
// libjpeg would not upsample as ColourWholeRows does (a subsampled row under 3 samples).
bool DecodeWhole(std::span<const std::uint8_t> file, const Layout& L, int pieces,
                 const std::function<bool(int piece, const ColourRowsOf& colour)>& piece) {
  std::array<std::vector<std::uint8_t>, 3> whole;
  const std::array<Plane, 3> planes = MakePlanes(L, 0, &whole);
  for (int i = 0; i < L.count; ++i) {
    const Plane& p = planes[static_cast<std::size_t>(i)];
    if (p.h < L.hMax && p.realWidth < 3) return false;
  }
  if (!DecodeRows(file, L, 0, planes, {})) return false;
  const ColourRowsOf colour = [&](int first, int end, const RowSink& sink) {
    ColourWholeRows(L, planes, first, end, sink);
  };
  std::vector<char> failed(static_cast<std::size_t>(pieces), 0);
  platform::RunSideBySide(pieces, [&](int i) {
    try {
      if (!piece(i, colour)) failed[static_cast<std::size_t>(i)] = 1;
    } catch (...) {  // no memory
      failed[static_cast<std::size_t>(i)] = 1;
    }
  });
  return std::find(failed.begin(), failed.end(), 1) == failed.end();
}

// How many bands a full-scale picture's last stage is split into, side by side (the decoding
// threads have ended by then).
int BandsFor(int rows) {
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  return std::clamp(rows / 64, 1, threads);
}

}  // namespace

int JpegReductionSteps(int width, int height, int shownWidth, int shownHeight) {
  int steps = 0;
  while (steps < 3 && ((width + (2 << steps) - 1) >> (steps + 1)) >= shownWidth &&
         ((height + (2 << steps) - 1) >> (steps + 1)) >= shownHeight)
    ++steps;
  return steps;
}

bool IsStoredRgbJpeg(std::span<const std::uint8_t> file) {
  const std::optional<Layout> layout = ReadLayout(file);
  return layout && layout->colour == Colour::Rgb;
}

std::optional<gfx::Surface> DecodeJpegAtReducedScale(std::span<const std::uint8_t> file, int steps) {
  if (steps < 0 || steps > 3) return std::nullopt;
  const std::optional<Layout> layout = ReadLayout(file);
  if (!layout) return std::nullopt;
  gfx::Surface out((layout->width + (1 << steps) - 1) >> steps, (layout->height + (1 << steps) - 1) >> steps);
  if (steps == 0) {
    const int bands = BandsFor(out.height()), bandRows = (out.height() + bands - 1) / bands;
    if (!DecodeWhole(file, *layout, bands, [&](int band, const ColourRowsOf& colour) {
          int y = band * bandRows;
          colour(y, std::min(out.height(), y + bandRows), [&](const gfx::Pixel* row) {
            std::memcpy(out.row(y++), row, static_cast<std::size_t>(out.width()) * sizeof(gfx::Pixel));
          });
          return true;
        }))
      return std::nullopt;
    return out;
  }
  int y = 0;
  if (!DecodeRows(file, *layout, steps, MakePlanes(*layout, steps, nullptr), [&](const gfx::Pixel* row) {
        std::memcpy(out.row(y++), row, static_cast<std::size_t>(out.width()) * sizeof(gfx::Pixel));
      }))
    return std::nullopt;
  return out;
}

std::optional<gfx::Surface> DecodeJpegReducedTo(std::span<const std::uint8_t> file, int width, int height,
                                                gfx::Surface* into) {
  const std::optional<Layout> layout = ReadLayout(file);
  if (!layout || width < 1 || height < 1 || width > layout->width || height > layout->height ||
      (width == layout->width && height == layout->height))
    return std::nullopt;
  const int steps = JpegReductionSteps(layout->width, layout->height, width, height);
  gfx::Surface out = gfx::WrapIfSized(into, width, height);
  if (steps == 0) {
    // Bands of the output side by side, each reducing the full-scale rows it covers.
    const int bands = BandsFor(height), bandRows = (height + bands - 1) / bands;
    if (!DecodeWhole(file, *layout, bands, [&](int band, const ColourRowsOf& colour) {
          const int first = band * bandRows, rows = std::min(bandRows, height - first);
          gfx::AreaReducer reducer(layout->width, layout->height, width, height, first, rows,
                                   gfx::Surface::Wrap(out.row(first), width, rows, out.stride()));
          colour(reducer.FirstSourceRow(), reducer.EndSourceRow(), [&](const gfx::Pixel* row) { reducer.AddRow(row); });
          return reducer.Complete();
        }))
      return std::nullopt;
    return out;
  }
  gfx::AreaReducer reducer((layout->width + (1 << steps) - 1) >> steps, (layout->height + (1 << steps) - 1) >> steps,
                           width, height, 0, height, gfx::Surface::Wrap(out.row(0), width, height, out.stride()));
  if (!DecodeRows(file, *layout, steps, MakePlanes(*layout, steps, nullptr),
                  [&](const gfx::Pixel* row) { reducer.AddRow(row); }) ||
      !reducer.Complete())
    return std::nullopt;
  return out;
}

}  // namespace vantor::pictures
