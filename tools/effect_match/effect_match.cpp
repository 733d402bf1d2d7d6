// effect_match: finds how a disc on a screenshot was drawn. For one effect of the effect table it
// tries every square position in the given ranges, every value of the effect's parameter (one
// value when it has none) and, for metallic, each disc number, applies the library to the clean
// picture's square natively and compares the result with the screenshot inside the disc mask.
// Prints the best try: "effect N param P disc D left X top Y match FRACTION". With --squares it
// writes the filtered square for each parameter value from P_FIRST to P_LAST instead (170 x 170
// RGB bytes each, on stdout), for effects that a test compares by statistics (the noise).
//
//   effect_match EFFECT CLEAN.ppm SHOT.ppm LEFT_MIN LEFT_MAX TOP_MIN TOP_MAX
//   effect_match --squares EFFECT CLEAN.ppm LEFT TOP P_FIRST P_LAST DISC
//
// Pictures are binary PPM (P6, 8 bits); a square must lie inside both pictures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "effects/effect_table.h"
#include "gfx/raster_ops.h"
#include "resources/disc_mask.h"

namespace {

using vantor::gfx::Surface;

constexpr int kDisc = 170;  // the disc's square at 96 dots per inch

bool ReadPpm(const char* path, Surface& out) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  if (!(in >> magic >> w >> h >> max) || magic != "P6" || max != 255 || w <= 0 || h <= 0) return false;
  in.get();
  std::vector<unsigned char> bytes(static_cast<std::size_t>(w) * h * 3);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  out = Surface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &bytes[(static_cast<std::size_t>(y) * w + x) * 3];
      out.at(x, y) = vantor::gfx::MakePixel(p[0], p[1], p[2]);
    }
  return true;
}

// The --squares mode: the square at (left, top) of clean through the effect, value by value.
int WriteSquares(const vantor::effects::EffectEntry& entry, const Surface& clean, int left, int top, int first,
                 int last, int disc) {
  if (left < 0 || top < 0 || left > clean.width() - kDisc || top > clean.height() - kDisc) return 2;
  Surface under(kDisc, kDisc), filtered(kDisc, kDisc);
  vantor::gfx::BitBlt(under, 0, 0, kDisc, kDisc, clean, left, top, vantor::gfx::Rop::SrcCopy);
  std::vector<unsigned char> bytes;
  for (int p = first; p <= last; ++p) {
    std::int32_t status = 0;
    entry.call(vantor::effects::GpxImageOf(filtered), vantor::effects::GpxImageOf(under), static_cast<std::int16_t>(p),
               disc, status);
    bytes.clear();
    for (int y = 0; y < kDisc; ++y)
      for (int x = 0; x < kDisc; ++x) {
        const vantor::gfx::Pixel px = filtered.at(x, y);
        bytes.insert(bytes.end(), {vantor::gfx::Red(px), vantor::gfx::Green(px), vantor::gfx::Blue(px)});
      }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 9 && std::string(argv[1]) == "--squares") {
    const vantor::effects::EffectEntry* entry = vantor::effects::FindEffect(std::atoi(argv[2]));
    Surface clean;
    if (!entry || !ReadPpm(argv[3], clean)) {
      std::fputs("effect_match: unknown effect or unreadable picture\n", stderr);
      return 2;
    }
    return WriteSquares(*entry, clean, std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]),
                        std::atoi(argv[8]));
  }
  if (argc != 8) {
    std::fputs("usage: effect_match EFFECT CLEAN.ppm SHOT.ppm LEFT_MIN LEFT_MAX TOP_MIN TOP_MAX\n"
               "       effect_match --squares EFFECT CLEAN.ppm LEFT TOP P_FIRST P_LAST DISC\n", stderr);
    return 2;
  }
  const int number = std::atoi(argv[1]);
  const vantor::effects::EffectEntry* entry = vantor::effects::FindEffect(number);
  Surface clean, shot;
  if (!entry || !ReadPpm(argv[2], clean) || !ReadPpm(argv[3], shot)) {
    std::fputs("effect_match: unknown effect or unreadable picture\n", stderr);
    return 2;
  }
  const int leftMin = std::max(0, std::atoi(argv[4])), topMin = std::max(0, std::atoi(argv[6]));
  const int leftMax = std::min({std::atoi(argv[5]), clean.width() - kDisc, shot.width() - kDisc});
  const int topMax = std::min({std::atoi(argv[7]), clean.height() - kDisc, shot.height() - kDisc});

  const Surface mask = vantor::resources::MakeDiscMask(kDisc, kDisc);
  std::vector<int> inside;  // offsets y * kDisc + x of the pixels inside the disc
  for (int y = 0; y < kDisc; ++y)
    for (int x = 0; x < kDisc; ++x)
      if (mask.at(x, y) == vantor::resources::kDiscMaskInside) inside.push_back(y * kDisc + x);

  const int lower = entry->swing ? entry->swing->lower : 0, upper = entry->swing ? entry->swing->upper : 0;
  const int discs = number == vantor::effects::kMetallic ? 3 : 1;
  double best = -1;
  int bestParam = 0, bestDisc = 1, bestLeft = 0, bestTop = 0;
  Surface under(kDisc, kDisc), filtered(kDisc, kDisc);
  for (int top = topMin; top <= topMax; ++top)
    for (int left = leftMin; left <= leftMax; ++left) {
      vantor::gfx::BitBlt(under, 0, 0, kDisc, kDisc, clean, left, top, vantor::gfx::Rop::SrcCopy);
      for (int disc = 1; disc <= discs; ++disc)
        for (int p = lower; p <= upper; ++p) {
          std::int32_t status = 0;
          entry->call(vantor::effects::GpxImageOf(filtered), vantor::effects::GpxImageOf(under),
                      static_cast<std::int16_t>(p), disc, status);
          int same = 0;
          for (int offset : inside) {
            const int x = offset % kDisc, y = offset / kDisc;
            same += (filtered.at(x, y) & 0xFFFFFF) == (shot.at(left + x, top + y) & 0xFFFFFF);
          }
          const double match = static_cast<double>(same) / static_cast<double>(inside.size());
          if (match > best) {
            best = match;
            bestParam = p, bestDisc = disc, bestLeft = left, bestTop = top;
          }
        }
    }
  std::cout << "effect " << number << " param " << bestParam << " disc " << bestDisc << " left " << bestLeft
            << " top " << bestTop << " match " << (best < 0 ? 0 : best) << "\n";
  return best < 0 ? 1 : 0;
}
