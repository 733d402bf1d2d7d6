// Exif orientation: the TIFF structure inside APP1 is read with every offset checked against the
// segment; see orientation.h.
#include "pictures/orientation.h"

#include <algorithm>
#include <optional>

#include "pictures/jpeg_segments.h"

namespace vantor::pictures {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;

bool IsExif(std::span<const std::uint8_t> app1) {
  static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
  return app1.size() >= 6 && std::equal(kExif, kExif + 6, app1.begin());
}

std::optional<Orientation> OrientationInExif(std::span<const std::uint8_t> app1) {
  const std::span<const std::uint8_t> tiff = app1.subspan(6);
  const std::size_t size = tiff.size();
  if (size < 8) return std::nullopt;
  bool little;
  if (tiff[0] == 'I' && tiff[1] == 'I') little = true;
  else if (tiff[0] == 'M' && tiff[1] == 'M') little = false;
  else return std::nullopt;
  const auto u16 = [&](std::size_t at) -> std::uint32_t {
    return little ? tiff[at] | (tiff[at + 1] << 8) : (tiff[at] << 8) | tiff[at + 1];
  };
  const auto u32 = [&](std::size_t at) -> std::uint32_t {
    return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2);
  };
  if (u16(2) != 42) return std::nullopt;
  const std::size_t ifd = u32(4);
  if (ifd > size || size - ifd < 2) return std::nullopt;
  const std::size_t entries = u16(ifd);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = ifd + 2 + i * 12;
    if (entry > size || size - entry < 12) return std::nullopt;
    if (u16(entry) != kOrientationTag) continue;
    if (u16(entry + 2) != kTypeShort || u32(entry + 4) != 1) return std::nullopt;
    const std::uint32_t value = u16(entry + 8);  // a short value sits at the start of the field
    if (value < 1 || value > 8) return std::nullopt;
    return static_cast<Orientation>(value);
  }
  return std::nullopt;
}

}  // namespace

Orientation ReadJpegOrientation(std::span<const std::uint8_t> file) {
  std::optional<Orientation> found;
  WalkJpegSegments(file, [&](const JpegSegment& s) {
    if (s.marker != kJpegApp1 || !IsExif(s.body)) return true;  // XMP shares APP1
    found = OrientationInExif(s.body);
    return false;  // only the first Exif block counts
  });
  return found.value_or(Orientation::AsStored);
}

gfx::Surface TurnUpright(const gfx::Surface& stored, Orientation o) {
  const int w = stored.width(), h = stored.height();
  if (o == Orientation::AsStored || stored.empty()) return stored;
  const bool swap = SwapsSides(o);
  gfx::Surface upright(swap ? h : w, swap ? w : h);
  for (int y = 0; y < upright.height(); ++y) {
    gfx::Pixel* row = upright.row(y);
    for (int x = 0; x < upright.width(); ++x) {
      int sx = x, sy = y;
      switch (o) {
        case Orientation::AsStored: break;
        case Orientation::MirroredLeftRight: sx = w - 1 - x; break;
        case Orientation::UpsideDown: sx = w - 1 - x; sy = h - 1 - y; break;
        case Orientation::MirroredTopBottom: sy = h - 1 - y; break;
        case Orientation::Transposed: sx = y; sy = x; break;
        case Orientation::TurnedClockwise: sx = y; sy = h - 1 - x; break;
        case Orientation::Transversed: sx = w - 1 - y; sy = h - 1 - x; break;
        case Orientation::TurnedAnticlockwise: sx = w - 1 - y; sy = x; break;
      }
      row[x] = stored.row(sy)[sx];
    }
  }
  return upright;
}

}  // namespace vantor::pictures
