// Writes the settings window's artwork as one PPM sheet: the marble strip tiled into a panel with
// the heading plate stamped on it (mask SRCAND, plate SRCPAINT), and the four marks, all enlarged.
// Usage: settings_art_sheet OUTPUT.ppm
#include <cstdio>

#include "config_ui/resources/settings_art.h"
#include "gfx/raster_ops.h"

using namespace vantor;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  gfx::Surface panel(240, 120);
  const gfx::Surface marble = config_ui::PaintMarbleStrip();
  for (int y = 0; y < panel.height(); y += config_ui::kMarbleHeight)
    gfx::BitBlt(panel, 0, y, marble.width(), marble.height(), marble, 0, 0, gfx::Rop::SrcCopy);
  const gfx::Surface plate = config_ui::PaintHeadingPlate(), mask = config_ui::PaintHeadingPlateMask();
  gfx::BitBlt(panel, 10, 10, plate.width(), plate.height(), mask, 0, 0, gfx::Rop::SrcAnd);
  gfx::BitBlt(panel, 10, 10, plate.width(), plate.height(), plate, 0, 0, gfx::Rop::SrcPaint);
  const gfx::Surface marks[] = {config_ui::PaintOptionMark(false), config_ui::PaintOptionMark(true),
                                config_ui::PaintToggleMark(false), config_ui::PaintToggleMark(true)};
  int x = 10;
  for (const auto& m : marks) {
    gfx::BitBlt(panel, x, 50, m.width(), m.height(), m, 0, 0, gfx::Rop::SrcCopy);
    x += 20;
  }
  constexpr int kScale = 4;
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  std::fprintf(f, "P6\n%d %d\n255\n", panel.width() * kScale, panel.height() * kScale);
  for (int y = 0; y < panel.height() * kScale; ++y)
    for (int xx = 0; xx < panel.width() * kScale; ++xx) {
      const gfx::Pixel p = panel.at(xx / kScale, y / kScale);
      const unsigned char rgb[3] = {gfx::Red(p), gfx::Green(p), gfx::Blue(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  return std::fclose(f) == 0 ? 0 : 1;
}
