// Paints the settings window's artwork with smooth value noise and supersampled shapes.
// Everything is a pure function of the coordinates: no randomness at run time.
#include "config_ui/resources/settings_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/channel_level.h"
#include "gfx/lattice_hash.h"
#include "gfx/value_noise.h"

namespace vantor::config_ui {
namespace {

using gfx::ChannelFromLevel;
using gfx::MakePixel;
using gfx::Pixel;
using gfx::Surface;


double Hash(int x, int y) { return (gfx::LatticeHash(x, y) & 0xFFFFFFu) / 16777215.0; }

// Value noise whose y period is `periodY` lattice cells, so the strip tiles vertically.
double Noise(double x, double y, int periodY) {
  return gfx::ValueNoise(x, y, [periodY](int ix, int iy) { return Hash(ix, ((iy % periodY) + periodY) % periodY); });
}

// Coverage of a rounded rectangle [0,w) x [0,h) with corner radius r at the point (px, py).
bool InsideRoundedRect(double px, double py, double w, double h, double r) {
  const double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

constexpr int kSamples = 4;

// Fraction of the pixel (x, y) inside the rounded plate outline, inset by `inset` pixels.
double PlateCoverage(int x, int y, double inset) {
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      const double px = x + (sx + 0.5) / kSamples - inset, py = y + (sy + 0.5) / kSamples - inset;
      if (InsideRoundedRect(px, py, kPlateWidth - 2 * inset, kPlateHeight - 2 * inset, 7.0 - inset)) ++hits;
    }
  return hits / double(kSamples * kSamples);
}

void DrawFrame(Surface& s) {
  const int n = s.width();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Pixel p = MakePixel(255, 255, 255);
      if (x == 0 || y == 0) p = MakePixel(128, 128, 128);              // shadowed outer edge
      else if (x == n - 1 || y == n - 1) p = MakePixel(240, 240, 240);  // lit outer edge
      else if (x == 1 || y == 1) p = MakePixel(64, 64, 64);
      else if (x == n - 2 || y == n - 2) p = MakePixel(212, 208, 200);
      s.at(x, y) = p;
    }
}

}  // namespace

Surface PaintMarbleStrip() {
  Surface s(kMarbleWidth, kMarbleHeight);
  // The strip is stacked every 15 rows, so anything that changes from row to row would repeat
  // visibly: the veins and clouds depend on x alone (the stone's grain runs down the panel) and
  // only a faint one-pixel grain varies by row.
  for (int x = 0; x < kMarbleWidth; ++x) {
    double turbulence = 0, amp = 1, scale = 60;
    for (int octave = 0; octave < 5; ++octave) {
      turbulence += amp * Noise(x / scale, 0.5, 1);
      amp *= 0.5;
      scale /= 2;
    }
    const double wave = std::abs(std::sin(x * 0.011 + turbulence * 7.0));
    const double vein = 1.0 - std::pow(wave, 0.12);
    const double cloud = Noise(x / 140.0, 0.25, 1) - 0.5;
    for (int y = 0; y < kMarbleHeight; ++y) {
      const double grain = Hash(x, y) - 0.5;
      const double grey = 224 + 18 * cloud - 55 * vein + 5 * grain;
      s.at(x, y) = MakePixel(ChannelFromLevel(grey - 2), ChannelFromLevel(grey), ChannelFromLevel(grey + 4));
    }
  }
  return s;
}

Surface PaintHeadingPlate() {
  Surface s(kPlateWidth, kPlateHeight, MakePixel(0, 0, 0));
  for (int y = 0; y < kPlateHeight; ++y)
    for (int x = 0; x < kPlateWidth; ++x) {
      const double outer = PlateCoverage(x, y, 0.0);
      if (outer <= 0) continue;
      const double face = PlateCoverage(x, y, 2.0);
      // Face: a soft vertical gradient; rim: light at the top-left, dark at the bottom-right.
      const double t = y / double(kPlateHeight - 1);
      const double faceGrey = 236 - 34 * t;
      const double lit = std::clamp(0.5 - (y - kPlateHeight / 2.0) / 8.0, 0.0, 1.0);
      const double rimGrey = 120 + 130 * lit;
      const double grey = faceGrey * face + rimGrey * (1 - face);
      // The outline's partial pixels blend towards black, which the mask turns into texture.
      const std::uint8_t level = ChannelFromLevel(grey * outer);
      s.at(x, y) = MakePixel(level, level, ChannelFromLevel((grey + 4) * outer));
    }
  return s;
}

Surface PaintHeadingPlateMask() {
  Surface s(kPlateWidth, kPlateHeight, MakePixel(255, 255, 255));
  for (int y = 0; y < kPlateHeight; ++y)
    for (int x = 0; x < kPlateWidth; ++x)
      if (PlateCoverage(x, y, 0.0) > 0) s.at(x, y) = MakePixel(0, 0, 0);
  return s;
}

Surface PaintOptionMark(bool chosen) {
  Surface s(kOptionMarkSize, kOptionMarkSize);
  DrawFrame(s);
  if (!chosen) return s;
  const double c = (kOptionMarkSize - 1) / 2.0, radius = 3.6;
  for (int y = 2; y < kOptionMarkSize - 2; ++y)
    for (int x = 2; x < kOptionMarkSize - 2; ++x) {
      int hits = 0;
      double light = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double dx = x + (sx + 0.5) / kSamples - 0.5 - c, dy = y + (sy + 0.5) / kSamples - 0.5 - c;
          const double d2 = (dx * dx + dy * dy) / (radius * radius);
          if (d2 > 1) continue;
          ++hits;
          // A highlight up and to the left gives the ball its shine.
          const double hx = dx / radius + 0.35, hy = dy / radius + 0.4;
          light += std::max(0.0, 1 - (hx * hx + hy * hy) * 1.6);
        }
      if (hits == 0) continue;
      const double cover = hits / double(kSamples * kSamples), shine = light / hits;
      const double r = 170 + 85 * shine, g = 20 + 200 * shine * shine, b = 30 + 190 * shine * shine;
      s.at(x, y) = MakePixel(ChannelFromLevel(r * cover + 255 * (1 - cover)),
                             ChannelFromLevel(g * cover + 255 * (1 - cover)),
                             ChannelFromLevel(b * cover + 255 * (1 - cover)));
    }
  return s;
}

Surface PaintToggleMark(bool on) {
  Surface s(kToggleMarkSize, kToggleMarkSize);
  DrawFrame(s);
  if (!on) return s;
  for (int y = 3; y < kToggleMarkSize - 3; ++y)
    for (int x = 3; x < kToggleMarkSize - 3; ++x) {
      const double t = (x + y - 6) / double(2 * (kToggleMarkSize - 7));
      s.at(x, y) = MakePixel(ChannelFromLevel(40 + 50 * (1 - t)), ChannelFromLevel(80 + 70 * (1 - t)),
                             ChannelFromLevel(200 + 40 * (1 - t)));
    }
  return s;
}

Surface PaintGreyedMark(const Surface& mark) {
  Surface s(mark.width(), mark.height());
  for (int y = 0; y < mark.height(); ++y)
    for (int x = 0; x < mark.width(); ++x) {
      const Pixel p = mark.at(x, y);
      const int level = (30 * gfx::Red(p) + 59 * gfx::Green(p) + 11 * gfx::Blue(p)) / 100;
      const auto pale = static_cast<std::uint8_t>(128 + level / 2);
      s.at(x, y) = MakePixel(pale, pale, pale);
    }
  return s;
}

}  // namespace vantor::config_ui
