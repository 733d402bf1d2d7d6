// Draws the test picture in scene units (0..1 across both axes) so that any size shows the same
// scene; detail (grass blades, bricks, leaves) comes from a fixed hash, not from a generator.
#include "test_picture.h"

#include <algorithm>
#include <cmath>

#include "gfx/channel_level.h"
#include "gfx/lattice_hash.h"
#include "gfx/surface.h"

namespace vantor::tools {
namespace {

struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double Hash(int x, int y) { return static_cast<double>(gfx::LatticeHash(x, y) & 0xFFFFu) / 65535.0; }

double Smooth(double e0, double e1, double v) {
  const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

Rgb Scene(double u, double v, int px, int py) {
  // Sky: deep blue at the top to hazy near the horizon, a warm sun with a halo.
  Rgb c = Mix(Rgb{40, 90, 190}, Rgb{190, 215, 240}, std::pow(v / 0.62, 1.4));
  const double sunD = std::hypot(u - 0.76, v - 0.2);
  c = Mix(c, Rgb{255, 230, 150}, 0.55 * std::exp(-sunD * 9.0));
  c = Mix(c, Rgb{255, 248, 210}, 1.0 - Smooth(0.065, 0.075, sunD));
  // Clouds: soft white blobs.
  const double cloud = std::exp(-std::pow((u - 0.28) / 0.16, 2) - std::pow((v - 0.16) / 0.045, 2)) +
                       0.8 * std::exp(-std::pow((u - 0.4) / 0.1, 2) - std::pow((v - 0.12) / 0.04, 2));
  c = Mix(c, Rgb{250, 250, 252}, std::min(1.0, cloud));
  // Far hills, bluish; near hills, green with grass texture.
  const double far = 0.55 - 0.06 * std::sin(u * 7.0 + 1.0) - 0.03 * std::sin(u * 17.0);
  if (v > far) c = Mix(Rgb{95, 130, 120}, Rgb{70, 110, 90}, (v - far) * 6.0);
  const double nearTop = 0.68 - 0.05 * std::sin(u * 4.0 + 2.5);
  if (v > nearTop) {
    const double depth = std::min(1.0, (v - nearTop) / 0.3);
    c = Mix(Rgb{110, 170, 60}, Rgb{40, 110, 30}, depth);
    const double blade = Hash(px, py / 2);
    c = Mix(c, blade > 0.5 ? Rgb{170, 210, 90} : Rgb{20, 70, 20}, 0.35 * std::abs(blade - 0.5) * 2.0);
    if (Hash(px / 3, py / 3) > 0.985) c = Rgb{240, 220, 60};  // flowers
  }
  // The house: brick walls, a dark red roof, two lit windows and a door.
  const double hx0 = 0.12, hx1 = 0.42, hy0 = 0.52, hy1 = 0.8;
  if (u > hx0 && u < hx1 && v > hy0 && v < hy1) {
    const int brickRow = static_cast<int>((v - hy0) * 60.0);
    const double shift = (brickRow % 2) * 0.5;
    const double bu = (u - hx0) * 30.0 + shift;
    const bool mortar = std::fmod(bu, 1.0) < 0.12 || std::fmod((v - hy0) * 60.0, 1.0) < 0.15;
    c = mortar ? Rgb{200, 195, 185}
               : Mix(Rgb{175, 80, 55}, Rgb{140, 60, 45}, Hash(static_cast<int>(bu), brickRow));
    const auto window = [&](double x0, double y0) {
      return u > x0 && u < x0 + 0.07 && v > y0 && v < y0 + 0.08;
    };
    if (window(0.16, 0.58) || window(0.32, 0.58)) {
      c = Rgb{250, 225, 120};
      if (std::abs(u - 0.195) < 0.004 || std::abs(u - 0.355) < 0.004 || std::abs(v - 0.62) < 0.004)
        c = Rgb{60, 40, 30};
    }
    if (u > 0.245 && u < 0.295 && v > 0.66) c = Rgb{90, 55, 35};
  }
  const double roofHalf = (v - 0.36) / (0.52 - 0.36) * 0.19;
  if (v > 0.36 && v <= 0.52 && std::abs(u - 0.27) < roofHalf) {
    c = Mix(Rgb{120, 35, 30}, Rgb{80, 20, 20}, std::fmod((v - 0.36) * 50.0, 1.0) < 0.2 ? 1.0 : 0.0);
  }
  // Two trees: brown trunks, round crowns with dappled leaves.
  const double treeX[2] = {0.6, 0.86}, treeY[2] = {0.56, 0.6}, treeR[2] = {0.11, 0.08};
  for (int t = 0; t < 2; ++t) {
    if (std::abs(u - treeX[t]) < 0.018 && v > treeY[t] && v < treeY[t] + 0.22) c = Rgb{95, 60, 35};
    const double d = std::hypot(u - treeX[t], (v - treeY[t]) * 1.1);
    if (d < treeR[t]) {
      const double leaf = Hash(px / 2 + t * 1000, py / 2);
      const double light = 0.5 + 0.5 * ((treeX[t] - u) + (treeY[t] - v)) / treeR[t];
      c = Mix(Rgb{25, 80, 30}, Rgb{120, 190, 70}, std::clamp(light * 0.7 + leaf * 0.4, 0.0, 1.0));
    }
  }
  // A white fence across the front.
  if (v > 0.82 && v < 0.9 && std::fmod(u * 40.0, 1.0) < 0.3) c = Rgb{235, 235, 225};
  if (std::abs(v - 0.845) < 0.006) c = Rgb{235, 235, 225};
  return c;
}

}  // namespace

std::vector<std::uint32_t> DrawTestPicture(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Scene units over the larger side, so the picture is never stretched.
      const double scale = 1.0 / std::max(width, height);
      const Rgb c = Scene((x + 0.5) * scale, (y + 0.5) * scale, x * 170 / std::max(width, 1),
                          y * 170 / std::max(width, 1));
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          gfx::MakePixel(gfx::ChannelFromLevel(c.r), gfx::ChannelFromLevel(c.g), gfx::ChannelFromLevel(c.b));
    }
  return pixels;
}

}  // namespace vantor::tools
