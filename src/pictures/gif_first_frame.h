// The first image of a GIF file: where it lies on the file's logical screen and whether any
// colour table (global or its own) gives its pixels colours. A first image smaller than the
// logical screen, or placed at an offset, is common (editors crop unchanged borders away); an
// image with no colour table at all makes some system decoders fault, so it is refused before
// any decoder sees it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gfx/surface.h"

namespace vantor::pictures {

struct GifFirstFrame {
  int screenWidth = 0, screenHeight = 0;  // the logical screen
  int left = 0, top = 0, width = 0, height = 0;
  bool hasColourTable = false;
};

// Reads the logical screen and the first image descriptor (extension blocks before it are
// skipped). Empty when the file is not a GIF, is cut short before the first image, or has
// a zero-sized screen or first image.
std::optional<GifFirstFrame> ReadGifFirstFrame(std::span<const std::uint8_t> file);

// The logical screen with the decoded first image drawn at its place; the parts it does not
// cover (and anything of it outside the screen is cut off) show `uncovered`.
gfx::Surface PlaceGifFrame(const GifFirstFrame& frame, const gfx::Surface& image, gfx::Pixel uncovered);

}  // namespace vantor::pictures
