// Exif orientation: the TIFF structure inside an Exif block is read with every offset checked
// against the block; see orientation.h.
#include "pictures/orientation.h"

#include <algorithm>
#include <optional>

#include "pictures/heif_boxes.h"
#include "pictures/jpeg_segments.h"
#include "pictures/tiff_fields.h"

namespace vantor::pictures {
namespace {

// Finds the orientation a picture file stores and redraws decoded pixels to match it. Each format
// only differs in how its TIFF structure is reached: a JPEG's APP1 segment, a PNG chunk, a HEIF
// item, or the TIFF file itself; one shared reader then takes the tag from it. Whatever is absent
// or malformed ends as AsStored, for which the turning step returns the picture unchanged.
constexpr std::uint16_t kOrientationTag = 0x0112;

bool IsExif(std::span<const std::uint8_t> app1) {
  static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
  return app1.size() >= 6 && std::equal(kExif, kExif + 6, app1.begin());
}

std::optional<Orientation> OrientationInTiff(std::span<const std::uint8_t> tiff) {
  const std::optional<TiffDirectory> ifd = TiffDirectory::Open(tiff);
  if (!ifd) return std::nullopt;
  const std::optional<TiffField> tag = ifd->Find(kOrientationTag);
  if (!tag || tag->type != kTiffTypeShort || tag->count != 1) return std::nullopt;
  // Checked before the cast, so a stray number such as 0 or 9 counts as no orientation.
  if (tag->value < 1 || tag->value > 8) return std::nullopt;
  return static_cast<Orientation>(tag->value);
}

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The first eXIf chunk's body (a TIFF structure), found by walking the chunks to IEND.
std::span<const std::uint8_t> PngExif(std::span<const std::uint8_t> file) {
  // Chunks start after the 8-byte signature, and each takes 12 bytes besides its data: length,
  // type and checksum. A 13-byte chunk at 8 puts the next one at 33.
  for (std::size_t at = 8; at <= file.size() && file.size() - at >= 12;) {
    const std::uint32_t length = Be32(file, at);
    // Twelve bytes are known to remain, so the subtraction cannot wrap, and a length that passes
    // keeps both the body and the next position within the file.
    if (length > file.size() - at - 12) return {};
    const auto type = file.subspan(at + 4, 4);
    if (std::equal(type.begin(), type.end(), "eXIf")) return file.subspan(at + 8, length);
    if (std::equal(type.begin(), type.end(), "IEND")) return {};
    at += 12 + static_cast<std::size_t>(length);
  }
  return {};
}

}  // namespace

Orientation ReadJpegOrientation(std::span<const std::uint8_t> file) {
  std::optional<Orientation> found;
  WalkJpegSegments(file, [&](const JpegSegment& s) {
    if (s.marker != kJpegApp1 || !IsExif(s.body)) return true;  // XMP shares APP1
    found = OrientationInTiff(s.body.subspan(6));
    // Stops even when this block gave no orientation, so a later one is not consulted.
    return false;  // only the first Exif block counts
  });
  return found.value_or(Orientation::AsStored);
}

Orientation ReadStoredOrientation(std::span<const std::uint8_t> file, PictureFormat format) {
  std::optional<Orientation> found;
  switch (format) {
    case PictureFormat::Jpeg: return ReadJpegOrientation(file);
    case PictureFormat::Png: found = OrientationInTiff(PngExif(file)); break;
    case PictureFormat::Tiff: found = OrientationInTiff(file); break;
    case PictureFormat::Heif:
      // The codec already applies a turn or mirror held in the file's own properties; using the
      // Exif tag as well could turn the picture twice.
      if (const std::optional<HeifPrimaryImage> image = ReadHeifPrimaryImage(file);
          image && image->quarterTurns == 0 && !image->mirrored)
        found = OrientationInTiff(image->exifTiff);
      break;
    case PictureFormat::Bmp:
    case PictureFormat::Gif:
    case PictureFormat::Wmf:
    case PictureFormat::WebP: break;
  }
  return found.value_or(Orientation::AsStored);
}

// Works backwards: for each pixel of the result it computes the stored pixel to copy, so every
// place is filled exactly once. With a 4 by 2 picture and TurnedClockwise the result is 2 by 4;
// its top left comes from stored (0, 1), the bottom left, and its bottom right from (3, 0), the
// top right.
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
