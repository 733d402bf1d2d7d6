// GIF block walk up to the first image descriptor; see gif_first_frame.h.
#include "pictures/gif_first_frame.h"

#include "gfx/raster_ops.h"

namespace vantor::pictures {

// Walks a GIF's bytes just far enough to learn the logical screen, the place of the first image
// and whether a colour table applies, then lays the decoded image on a canvas of that screen's
// size. No pixel data is read here: the walk ends at the first image descriptor, and its result
// gives the placement step its canvas size and offset.
std::optional<GifFirstFrame> ReadGifFirstFrame(std::span<const std::uint8_t> file) {
  const std::size_t size = file.size();
  // Subtracting from size keeps the test from wrapping; a position already past the end, which a
  // skip can leave, fails too.
  const auto has = [&](std::size_t at, std::size_t n) { return at <= size && n <= size - at; };
  const auto le16 = [&](std::size_t at) { return static_cast<int>(file[at] | (file[at + 1] << 8)); };
  if (!has(0, 13) || file[0] != 'G' || file[1] != 'I' || file[2] != 'F') return std::nullopt;
  GifFirstFrame f;
  f.screenWidth = le16(6);
  f.screenHeight = le16(8);
  const std::uint8_t screenFlags = file[10];
  const bool globalTable = (screenFlags & 0x80) != 0;
  std::size_t at = 13;
  // Three bytes per colour: low bits of 7 give 3 << 8 = 768 bytes, so the blocks start at 781.
  if (globalTable) at += 3u << ((screenFlags & 7) + 1);
  while (has(at, 1)) {
    const std::uint8_t introducer = file[at];
    if (introducer == 0x21) {  // extension: label, then data sub-blocks up to an empty one
      at += 2;
      while (has(at, 1) && file[at] != 0) at += 1 + file[at];
      if (!has(at, 1)) return std::nullopt;
      ++at;
      continue;
    }
    if (introducer != 0x2C || !has(at, 10)) return std::nullopt;  // the trailer, or damage
    f.left = le16(at + 1);
    f.top = le16(at + 3);
    f.width = le16(at + 5);
    f.height = le16(at + 7);
    f.hasColourTable = globalTable || (file[at + 9] & 0x80) != 0;
    if (f.screenWidth == 0 || f.screenHeight == 0 || f.width == 0 || f.height == 0) return std::nullopt;
    return f;
  }
  return std::nullopt;
}

gfx::Surface PlaceGifFrame(const GifFirstFrame& frame, const gfx::Surface& image, gfx::Pixel uncovered) {
  gfx::Surface screen(frame.screenWidth, frame.screenHeight, uncovered);
  gfx::BitBlt(screen, frame.left, frame.top, image.width(), image.height(), image, 0, 0, gfx::Rop::SrcCopy);
  return screen;
}

}  // namespace vantor::pictures
