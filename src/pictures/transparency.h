// A decoded pixel with straight (not premultiplied) alpha in its top byte, composed over the
// colour its transparent parts show. Rounded to nearest, so that a fully transparent pixel is
// exactly the background and an opaque one exactly itself (all a GIF's pixels are one or the
// other). The result's top byte is 0, as a DIB's unused byte is.
#pragma once

#include "gfx/surface.h"

namespace vantor::pictures {

constexpr gfx::Pixel ComposeOverBackground(gfx::Pixel straight, gfx::Pixel background) {
  const std::uint32_t a = straight >> 24;
  const auto mix = [a](std::uint32_t over, std::uint32_t under) {
    return static_cast<std::uint8_t>((over * a + under * (255 - a) + 127) / 255);
  };
  return gfx::MakePixel(mix(gfx::Red(straight), gfx::Red(background)), mix(gfx::Green(straight), gfx::Green(background)),
                        mix(gfx::Blue(straight), gfx::Blue(background)));
}

}  // namespace vantor::pictures
