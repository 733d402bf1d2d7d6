// contact_sheet OUT.png [TILE]: draws the test picture at TILE pixels (170 unless given) and
// every effect at the low, middle and high value of its swing (fixed effects once), labelled
// "effect parameter" in a tiny digit font, into one PNG to look at.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "effects/effect_table.h"
#include "png/png_file.h"
#include "test_picture.h"

namespace {

using vantor::gpx::GpxImage;

// Lays out one large pixel buffer as a grid: the plain picture alone in the top row, then eight
// rows with effects 1 to 8 on the left and from 9 on the right, three tiles each. main draws the
// picture once, runs each effect from it into one shared output buffer, and copies that buffer
// into the sheet before the next call overwrites it. Sheet does the drawing, and its writes all go
// through Put.
constexpr int kGap = 8;
constexpr int kLabel = 16;
constexpr std::uint32_t kBackground = 0x202020;

// 3 x 5 glyphs, one row of three bits per entry, for 0-9 and '-'.
constexpr unsigned char kDigits[11][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                          {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},
                                          {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 7, 0, 0}};

// pixels must hold width * height entries before anything is drawn, because Put checks coordinates
// against width and height, not against the vector.
struct Sheet {
  int width, height;
  std::vector<std::uint32_t> pixels;
  // Each glyph bit becomes a 2 x 2 block, so a digit is 6 x 10 pixels and the step of 8 leaves a
  // gap of 2. A character without a glyph, such as a blank, just advances.
  void Text(int x, int y, const std::string& text) {
    for (char ch : text) {
      const int glyph = ch == '-' ? 10 : (ch >= '0' && ch <= '9' ? ch - '0' : -1);
      if (glyph >= 0)
        for (int row = 0; row < 5; ++row)
          for (int col = 0; col < 3; ++col)
            if (kDigits[glyph][row] & (4 >> col))
              for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) Put(x + col * 2 + dx, y + row * 2 + dy, 0xF0F0F0);
      x += 8;
    }
  }
  // Drops pixels outside the sheet, so text or tiles that run over an edge are clipped and do not
  // wrap into the next row.
  void Put(int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = c;
  }
  void Tile(int x0, int y0, const std::vector<std::uint32_t>& tile, int side) {
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) Put(x0 + x, y0 + y, tile[static_cast<std::size_t>(y) * side + x]);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png [TILE]\n");
    return 2;
  }
  const int side = argc > 2 ? std::atoi(argv[2]) : 170;
  // Text that is not a number gives 0 from atoi and is refused here too.
  if (side < 8 || side > 1024) {
    std::fprintf(stderr, "TILE must be 8..1024\n");
    return 2;
  }
  std::vector<std::uint32_t> picture = vantor::tools::DrawTestPicture(side, side);
  std::vector<std::uint32_t> filtered(picture.size());
  const GpxImage src{picture.data(), side, side, side};
  const GpxImage dst{filtered.data(), side, side, side};

  const int cell = side + kGap, row = side + kLabel + kGap;
  // Six tiles plus an extra gap between the halves: at 170 pixels a cell is 178 and the sheet 1084
  // wide.
  Sheet sheet{kGap + 6 * cell + kGap, kGap + 9 * row, {}};
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kBackground);
  sheet.Text(kGap, kGap, "0");
  sheet.Tile(kGap, kGap + kLabel, picture, side);

  for (const vantor::effects::EffectEntry& effect : vantor::effects::Effects()) {
    const int number = effect.number;
    // Row 0 belongs to the plain picture: effect 1 and effect 9 both land in row 1, effect 8 in
    // row 8.
    const int y = kGap + (1 + (number - 1) % 8) * row;
    const int x = kGap + (number > 8 ? 3 * cell + kGap : 0);
    const int low = effect.swing ? effect.swing->lower : 0, high = effect.swing ? effect.swing->upper : 0;
    // The middle is rounded by integer division: a swing of 0 to 5 shows 0, 2 and 5. Without a
    // swing only the first value, 0, is used.
    const int values[3] = {low, low + (high - low) / 2, high};
    const int shown = effect.swing ? 3 : 1;
    for (int i = 0; i < shown; ++i) {
      std::int32_t status = 0;
      effect.call(dst, src, static_cast<std::int16_t>(values[i]), i + 1, status);
      std::string label = std::to_string(number);
      if (effect.swing) label += "  " + std::to_string(values[i]);
      sheet.Text(x + i * cell, y, label);
      sheet.Tile(x + i * cell, y + kLabel, filtered, side);
    }
  }
  if (!vantor::tools::WritePng(argv[1], vantor::gfx::Surface::Wrap(sheet.pixels.data(), sheet.width, sheet.height, sheet.width))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
