// Skin pictures: a rounded border with three inner layers (highlight, glow or shadow) laid over
// the face gradient, lit from the top left. The corners' outermost pixels blend into a neutral
// light tone, since the ring is copied opaquely onto whatever the button stands on.
#include "controls/button_skin.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/button_face.h"
#include "gfx/channel_level.h"

namespace vantor::controls {
namespace {

struct Rgb {
  double r, g, b;
};

struct Layer {
  Rgb colour;
  double opacity;
};

// Per look: the border, then three inner layers from the outside in, each for the lit (top and
// left) and the shaded (bottom and right) sides; the middle is the gradient of the face.
struct SkinDesign {
  Rgb border;
  std::array<Layer, 3> lit;
  std::array<Layer, 3> shaded;
  Rgb faceTop, faceBottom;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFaceTop{255, 255, 255}, kFaceBottom{198, 197, 215};
constexpr Rgb kOutside{226, 226, 232};

SkinDesign DesignOf(ButtonSkin skin) {
  switch (skin) {
    case ButtonSkin::Normal:
      return {{38, 58, 112},
              {{{kWhite, 0.95}, {kWhite, 0.45}, {kWhite, 0.15}}},
              {{{{150, 150, 182}, 0.55}, {{176, 176, 200}, 0.25}, {kWhite, 0.0}}},
              kFaceTop, kFaceBottom};
    case ButtonSkin::HighLight:
      return {{38, 58, 112},
              {{{{255, 176, 64}, 0.95}, {{255, 198, 110}, 0.65}, {{255, 224, 172}, 0.35}}},
              {{{{240, 150, 40}, 0.95}, {{250, 186, 96}, 0.65}, {{255, 214, 160}, 0.35}}},
              kFaceBottom, kFaceTop};  // shown with the reversed gradient of the mouse-over state
    case ButtonSkin::HighLightSelect:
      return {{34, 52, 104},
              {{{{250, 160, 40}, 1.0}, {{253, 186, 84}, 0.78}, {{255, 212, 146}, 0.48}}},
              {{{{232, 136, 24}, 1.0}, {{246, 172, 70}, 0.78}, {{252, 204, 136}, 0.48}}},
              kFaceTop, kFaceBottom};
    case ButtonSkin::Selected:
      return {{46, 98, 190},
              {{{{150, 200, 250}, 0.95}, {{176, 214, 252}, 0.65}, {{206, 230, 254}, 0.35}}},
              {{{{112, 168, 236}, 0.95}, {{150, 196, 244}, 0.65}, {{188, 218, 250}, 0.35}}},
              kFaceTop, kFaceBottom};
    case ButtonSkin::Pressed:
      return {{32, 36, 56},
              {{{{96, 98, 124}, 0.90}, {{128, 130, 156}, 0.60}, {{156, 158, 182}, 0.35}}},
              {{{{186, 186, 204}, 0.60}, {{176, 176, 196}, 0.30}, {{170, 170, 190}, 0.10}}},
              {196, 196, 212}, {166, 165, 186}};
    case ButtonSkin::Disable:
    default:
      return {{164, 164, 170},
              {{{{250, 250, 250}, 0.80}, {kWhite, 0.30}, {kWhite, 0.0}}},
              {{{{200, 200, 206}, 0.50}, {kWhite, 0.0}, {kWhite, 0.0}}},
              {246, 246, 246}, {222, 222, 226}};
  }
}

Rgb Over(Rgb base, Rgb top, double a) {
  a = std::clamp(a, 0.0, 1.0);
  return {base.r + (top.r - base.r) * a, base.g + (top.g - base.g) * a, base.b + (top.b - base.b) * a};
}

// Distance of a point inside the rounded rectangle (0, 0, w, h) with corner radius r from its
// outline: positive inside, negative outside.
double InsideDistance(double x, double y, double w, double h, double r) {
  const double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
  const bool inCorner = (x < r || x > w - r) && (y < r || y > h - r);
  if (inCorner) return r - std::hypot(x - cx, y - cy);
  return std::min({x, y, w - x, h - y});
}

}  // namespace

const char* SkinName(ButtonSkin skin) {
  switch (skin) {
    case ButtonSkin::Normal: return "Normal";
    case ButtonSkin::HighLight: return "HighLight";
    case ButtonSkin::HighLightSelect: return "HighLightSelect";
    case ButtonSkin::Selected: return "Selected";
    case ButtonSkin::Pressed: return "Pressed";
    case ButtonSkin::Disable: return "Disable";
  }
  return "?";
}

gfx::Surface MakeSkinPicture(ButtonSkin skin) {
  const SkinDesign d = DesignOf(skin);
  constexpr double kRadius = 2.5;
  gfx::Surface picture(kSkinWidth, kSkinHeight);
  for (int y = 0; y < kSkinHeight; ++y) {
    const double t = static_cast<double>(y) / (kSkinHeight - 1);
    const Rgb face = Over(d.faceTop, d.faceBottom, t);
    for (int x = 0; x < kSkinWidth; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double depth = InsideDistance(px, py, kSkinWidth, kSkinHeight, kRadius);
      // Lit where the nearest side is the top or the left.
      const bool lit = std::min(px, py) <= std::min(kSkinWidth - px, kSkinHeight - py);
      Rgb c = face;
      for (int layer = 2; layer >= 0; --layer) {
        const Layer& l = lit ? d.lit[static_cast<std::size_t>(layer)] : d.shaded[static_cast<std::size_t>(layer)];
        const double cover = std::clamp(layer + 2.0 - depth, 0.0, 1.0);  // this layer and further out
        c = Over(c, l.colour, l.opacity * cover);
      }
      c = Over(c, d.border, std::clamp(1.5 - depth, 0.0, 1.0));
      c = Over(c, kOutside, std::clamp(0.5 - depth, 0.0, 1.0));
      picture.at(x, y) =
          gfx::MakePixel(gfx::ChannelFromLevel(c.r), gfx::ChannelFromLevel(c.g), gfx::ChannelFromLevel(c.b));
    }
  }
  return picture;
}

const gfx::Surface& SkinPicture(ButtonSkin skin) {
  static const std::array<gfx::Surface, 6> pictures = [] {
    std::array<gfx::Surface, 6> all;
    for (ButtonSkin s : kAllSkins) all[static_cast<std::size_t>(s)] = MakeSkinPicture(s);
    return all;
  }();
  return pictures[static_cast<std::size_t>(skin)];
}

}  // namespace vantor::controls
