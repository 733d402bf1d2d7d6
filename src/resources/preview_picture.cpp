// The preview picture as a function of position: sky, sun, two mountain ridges and a lake that
// mirrors them, sampled four times per pixel. Inside each disc the same scene is sampled through
// an effect (swirl, convex lens, mosaic), so the discs show the picture beneath them, as the show does.
#include "resources/preview_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/channel_level.h"
#include "gfx/lattice_hash.h"
#include "gfx/value_noise.h"

namespace vantor::resources {
namespace {

struct Colour {
  double r = 0, g = 0, b = 0;
};

Colour Extrapolate(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scale(Colour c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Colour Add(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Value noise on an integer lattice, from a fixed hash: the same hills every run.
double Lattice(int x, int y) { return (gfx::LatticeHash(x, y) & 0xFFFFu) / 65535.0; }
double Noise(double x, double y) { return gfx::ValueNoise(x, y, Lattice); }
double Ridge(double x, double scale, int seed) {
  double sum = 0, amplitude = 1, total = 0;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * Noise(x * scale + seed * 17.0, seed * 3.0 + octave * 11.0);
    total += amplitude;
    amplitude *= 0.5;
    scale *= 2.0;
  }
  return sum / total;
}

constexpr double kHorizon = 70.0;  // the lake's far shore, in pixels from the top
constexpr double kSunX = 108.0, kSunY = 47.0, kSunRadius = 8.0;

Colour Sky(double x, double y) {
  const Colour zenith{28, 30, 88}, middle{150, 70, 120}, low{250, 150, 78};
  const double t = y / kHorizon;
  Colour c = t < 0.55 ? Mix(zenith, middle, t / 0.55) : Mix(middle, low, (t - 0.55) / 0.45);
  // Thin clouds lit from below, brighter towards the sun.
  const double band = Noise(x * 0.045, y * 0.28) * 0.7 + Noise(x * 0.11, y * 0.5 + 9) * 0.3;
  const double cloud = Smooth((band - 0.52) / 0.22) * Smooth((58 - y) / 20) * Smooth((y - 6) / 14);
  const double toSun = std::hypot(x - kSunX, (y - kSunY) * 1.6);
  const Colour lit = Mix(Colour{235, 120, 120}, Colour{255, 215, 150}, Smooth(1 - toSun / 90));
  c = Mix(c, lit, cloud * 0.85);
  // The sun and its glow.
  const double d = std::hypot(x - kSunX, y - kSunY);
  c = Add(c, Scale(Colour{255, 170, 90}, 0.55 * std::exp(-d / 14.0)));
  if (d < kSunRadius + 1) c = Mix(c, Colour{255, 246, 215}, Smooth(kSunRadius + 0.5 - d));
  return c;
}

// Distance above the far ridge's outline (positive inside the mountain).
double FarRidge(double x) { return 44 + 16 * Ridge(x, 0.018, 1) - 4 * std::exp(-std::pow((x - 40) / 14, 2)); }
double NearRidge(double x) { return 56 + 12 * Ridge(x, 0.03, 2) + 5 * Smooth((x - 95) / 50); }

Colour Land(double x, double y, bool* hit) {
  *hit = true;
  const double near = NearRidge(x);
  if (y >= near) {
    const double shade = Noise(x * 0.3, y * 0.3) * 0.25;
    return Mix(Colour{30, 28, 52}, Colour{52, 40, 66}, shade + (y - near) / 30);
  }
  const double far = FarRidge(x);
  if (y >= far) {
    const Colour haze = Mix(Colour{92, 68, 120}, Colour{150, 92, 120}, (y - far) / 18);
    return Mix(haze, Colour{120, 78, 116}, Noise(x * 0.2, y * 0.2) * 0.3);
  }
  *hit = false;
  return {};
}

Colour Scene(double x, double y) {
  if (y < kHorizon) {
    bool hit = false;
    const Colour land = Land(x, y, &hit);
    return hit ? land : Sky(x, y);
  }
  // The lake mirrors the scene about the horizon, rippled and darkened with distance.
  const double depth = y - kHorizon;
  const double ripple = std::sin(depth * 1.7 + std::sin(x * 0.21) * 1.3) * (0.4 + depth * 0.05);
  const double mirrorY = kHorizon - depth * 1.15 - 0.5;
  bool hit = false;
  Colour c = Land(x + ripple * 0.6, mirrorY, &hit);
  if (!hit) c = Sky(x + ripple, mirrorY);
  c = Mix(c, Colour{20, 30, 60}, 0.25 + depth / 90);
  // The sun's glitter path.
  const double glitter = std::exp(-std::pow((x - kSunX) / (3 + depth * 0.25), 2)) *
                         Smooth(std::sin(depth * 2.3 + x * 0.7) * 2 - 0.6);
  c = Add(c, Scale(Colour{255, 200, 120}, 0.7 * glitter * (1 - depth / 60)));
  // A dark shore along the bottom, with reeds.
  const double shore = 103 + 3 * Noise(x * 0.08, 5) - (x < 40 ? (40 - x) * 0.2 : 0);
  const double reed = std::pow(std::max(0.0, std::sin(x * 1.9) * std::sin(x * 0.37 + 1)), 8) * 14;
  if (y > shore || (y > shore - reed && std::fmod(x, 3.3) < 1.1)) c = Colour{16, 14, 26};
  return c;
}

// The three discs, each a lens over the scene with its own effect.
struct Disc {
  double cx, cy, radius;
  int effect;  // 0 swirl, 1 convex lens, 2 mosaic
};
constexpr Disc kDiscs[] = {{34, 30, 20, 0}, {104, 50, 19, 1}, {62, 86, 18, 2}};

Colour ThroughDisc(const Disc& d, double x, double y) {
  const double dx = x - d.cx, dy = y - d.cy, r = std::hypot(dx, dy) / d.radius;
  switch (d.effect) {
    case 0: {  // swirl: turn more towards the middle
      const double angle = 2.6 * (1 - r) * (1 - r);
      const double c = std::cos(angle), s = std::sin(angle);
      return Scene(d.cx + dx * c - dy * s, d.cy + dx * s + dy * c);
    }
    case 1: {  // convex lens: magnify the middle, with a little brightening
      const double k = 0.45 + 0.55 * r * r;
      return Add(Scene(d.cx + dx * k, d.cy + dy * k), Scale(Colour{255, 255, 255}, 0.06 * (1 - r)));
    }
    default: {  // mosaic: 5-pixel tiles, each the colour at its middle, a little more vivid
      const double tile = 5;
      const double tx = (std::floor(x / tile) + 0.5) * tile, ty = (std::floor(y / tile) + 0.5) * tile;
      const Colour c = Scene(tx, ty);
      const double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
      const Colour toned = Scale(Extrapolate(Colour{grey, grey, grey}, c, 1.6), 1.25);
      const bool seam = std::fmod(x, tile) < 0.5 || std::fmod(y, tile) < 0.5;
      return seam ? Scale(toned, 0.8) : toned;
    }
  }
}

Colour Sample(double x, double y) {
  for (const Disc& d : kDiscs) {
    const double r = std::hypot(x - d.cx, y - d.cy);
    if (r < d.radius) {
      Colour c = ThroughDisc(d, x, y);
      // A thin bright rim, as light catching the edge of a glass disc.
      const double rim = Smooth((r - (d.radius - 1.6)) / 1.6);
      return Mix(c, Colour{255, 250, 240}, rim * 0.55);
    }
    // A soft shadow just outside, so the discs seem to float.
    if (r < d.radius + 2.5) return Scale(Scene(x, y), 0.72 + 0.28 * Smooth((r - d.radius) / 2.5));
  }
  return Scene(x, y);
}

}  // namespace

gfx::Surface MakePreviewPicture() {
  gfx::Surface picture(kPreviewPictureWidth, kPreviewPictureHeight);
  constexpr double kOffsets[] = {0.25, 0.75};
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      Colour sum;
      for (double oy : kOffsets)
        for (double ox : kOffsets) sum = Add(sum, Sample(x + ox, y + oy));
      sum = Scale(sum, 0.25);
      picture.at(x, y) =
          gfx::MakePixel(gfx::ChannelFromLevel(sum.r), gfx::ChannelFromLevel(sum.g), gfx::ChannelFromLevel(sum.b));
    }
  }
  return picture;
}

const gfx::Surface& PreviewPicture() {
  static const gfx::Surface picture = MakePreviewPicture();
  return picture;
}

}  // namespace vantor::resources
