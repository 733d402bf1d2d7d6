// Header parsing for every picture format; every read is bounds-checked against the bytes.
#include "pictures/picture_header.h"

#include <cstdlib>

#include "pictures/heif_boxes.h"
#include "pictures/jpeg_segments.h"
#include "pictures/tiff_fields.h"

namespace vantor::pictures {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
  bool Has(std::size_t at, std::size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  std::uint32_t U8(std::size_t at) const { return b_[at]; }
  std::uint32_t Le16(std::size_t at) const { return b_[at] | (b_[at + 1] << 8); }
  std::uint32_t Be16(std::size_t at) const { return (b_[at] << 8) | b_[at + 1]; }
  std::uint32_t Le32(std::size_t at) const { return Le16(at) | (Le16(at + 2) << 16); }
  std::uint32_t Be32(std::size_t at) const { return (Be16(at) << 16) | Be16(at + 2); }
  std::uint32_t Le24(std::size_t at) const { return Le16(at) | (U8(at + 2) << 16); }
  bool Is(std::size_t at, const char* text) const {
    for (std::size_t i = 0; text[i]; ++i)
      if (!Has(at + i, 1) || b_[at + i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
  }
  std::size_t size() const { return b_.size(); }

 private:
  std::span<const std::uint8_t> b_;
};

std::optional<PictureHeader> ReadBmp(const Reader& r) {
  if (!r.Has(14, 4)) return std::nullopt;
  const std::uint32_t infoSize = r.Le32(14);
  PictureHeader h{PictureFormat::Bmp, 0, 0, 0};
  if (infoSize == 12) {  // OS/2 core header: 16-bit sizes
    if (!r.Has(18, 4)) return std::nullopt;
    h.width = r.Le16(18);
    h.height = r.Le16(20);
  } else if (infoSize >= 40) {
    if (!r.Has(18, 8)) return std::nullopt;
    h.width = static_cast<std::int32_t>(r.Le32(18));
    h.height = std::llabs(static_cast<std::int32_t>(r.Le32(22)));  // negative: top-down rows
  } else {
    return std::nullopt;
  }
  if (h.width <= 0 || h.height <= 0) return std::nullopt;
  return h;
}

std::optional<PictureHeader> ReadGif(const Reader& r) {
  if (!r.Has(6, 4)) return std::nullopt;
  PictureHeader h{PictureFormat::Gif, r.Le16(6), r.Le16(8), 0};
  if (h.width == 0 || h.height == 0) return std::nullopt;
  return h;
}

// The first frame header's size; image data before any frame header is a damaged file.
std::optional<PictureHeader> ReadJpeg(std::span<const std::uint8_t> bytes) {
  std::optional<PictureHeader> found;
  pictures::WalkJpegSegments(bytes, [&](const pictures::JpegSegment& s) {
    if (!pictures::IsJpegStartOfFrame(s.marker)) return true;
    const Reader frame(s.body);
    if (frame.Has(1, 4)) {  // precision, then height and width
      PictureHeader h{PictureFormat::Jpeg, frame.Be16(3), frame.Be16(1), 0};
      if (h.width != 0 && h.height != 0) found = h;  // height 0 (DNL) is not supported
    }
    return false;
  });
  return found;
}

std::optional<PictureHeader> ReadPlaceableWmf(const Reader& r) {
  if (!r.Has(0, 22)) return std::nullopt;
  const auto s16 = [&](std::size_t at) { return static_cast<std::int64_t>(static_cast<std::int16_t>(r.Le16(at))); };
  PictureHeader h{PictureFormat::Wmf, std::llabs(s16(10) - s16(6)), std::llabs(s16(12) - s16(8)),
                  static_cast<int>(r.Le16(14))};
  if (h.width == 0 || h.height == 0 || h.unitsPerInch == 0) return std::nullopt;
  return h;
}

// A metafile without the placeable header: its size is the window extent it sets.
std::optional<PictureHeader> ReadPlainWmf(const Reader& r, std::size_t start) {
  if (!r.Has(start, 18)) return std::nullopt;
  const std::uint32_t headerWords = r.Le16(start + 2);
  if (headerWords != 9) return std::nullopt;
  std::size_t at = start + 18;
  while (r.Has(at, 6)) {
    const std::uint32_t words = r.Le32(at);
    const std::uint32_t function = r.Le16(at + 4);
    if (words < 3) return std::nullopt;
    if (function == 0x0000) break;  // end of file
    if (function == 0x020C && r.Has(at + 6, 4)) {  // SETWINDOWEXT: y, then x
      const auto y = static_cast<std::int16_t>(r.Le16(at + 6));
      const auto x = static_cast<std::int16_t>(r.Le16(at + 8));
      PictureHeader h{PictureFormat::Wmf, std::llabs(x), std::llabs(y), 96};
      if (h.width == 0 || h.height == 0) return std::nullopt;
      return h;
    }
    if (words > (r.size() - at) / 2) return std::nullopt;
    at += static_cast<std::size_t>(words) * 2;
  }
  return std::nullopt;
}

// The IHDR chunk, which must come first; sizes above 2^31 - 1 are not PNG. Its bit depth and
// colour type give the stored bytes (left unknown past the size limits, which refuse it anyway).
std::optional<PictureHeader> ReadPng(const Reader& r) {
  if (!r.Has(8, 18) || r.Be32(8) != 13 || !r.Is(12, "IHDR")) return std::nullopt;
  PictureHeader h{PictureFormat::Png, r.Be32(16), r.Be32(20), 0};
  if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFF || h.height > 0x7FFFFFFF) return std::nullopt;
  const std::int64_t depth = r.U8(24);
  int samples = 0;
  switch (r.U8(25)) {
    case 0: case 3: samples = 1; break;  // grey, palette indices
    case 2: samples = 3; break;
    case 4: samples = 2; break;          // grey and alpha
    case 6: samples = 4; break;
    default: break;
  }
  if (DecodableSize(h.width, h.height)) h.storedBytes = (h.width * samples * depth + 7) / 8 * h.height;
  return h;
}

// ImageWidth and ImageLength of the first page, each a SHORT or a LONG.
std::optional<PictureHeader> ReadTiff(std::span<const std::uint8_t> bytes) {
  const std::optional<TiffDirectory> ifd = TiffDirectory::Open(bytes);
  if (!ifd) return std::nullopt;
  const std::optional<TiffField> w = ifd->Find(256), h = ifd->Find(257);
  if (!w || !h || w->value == 0 || h->value == 0) return std::nullopt;
  return PictureHeader{PictureFormat::Tiff, w->value, h->value, 0};
}

// The first chunk after the RIFF header says which kind of WebP this is and where its size lies.
std::optional<PictureHeader> ReadWebP(const Reader& r) {
  if (!r.Is(8, "WEBP") || !r.Has(12, 8)) return std::nullopt;
  PictureHeader h{PictureFormat::WebP, 0, 0, 0};
  if (r.Is(12, "VP8 ")) {  // lossy: a key frame's start code, then 14-bit sizes
    if (!r.Has(20, 10) || (r.U8(20) & 1) != 0 || r.U8(23) != 0x9D || r.U8(24) != 0x01 || r.U8(25) != 0x2A)
      return std::nullopt;
    h.width = r.Le16(26) & 0x3FFF;
    h.height = r.Le16(28) & 0x3FFF;
  } else if (r.Is(12, "VP8L")) {  // lossless: a signature byte, then 14-bit sizes less one
    if (!r.Has(20, 5) || r.U8(20) != 0x2F) return std::nullopt;
    const std::uint32_t bits = r.Le32(21);
    h.width = (bits & 0x3FFF) + 1;
    h.height = ((bits >> 14) & 0x3FFF) + 1;
  } else if (r.Is(12, "VP8X")) {  // extended: the canvas, 24-bit sizes less one
    if (!r.Has(20, 10)) return std::nullopt;
    h.width = static_cast<std::int64_t>(r.Le24(24)) + 1;
    h.height = static_cast<std::int64_t>(r.Le24(27)) + 1;
  } else {
    return std::nullopt;
  }
  if (h.width == 0 || h.height == 0) return std::nullopt;
  return h;
}

// The primary image as the codec gives it: a quarter turn swaps its sides.
std::optional<PictureHeader> ReadHeif(std::span<const std::uint8_t> bytes) {
  const std::optional<HeifPrimaryImage> image = ReadHeifPrimaryImage(bytes);
  if (!image) return std::nullopt;
  const bool swap = image->quarterTurns % 2 == 1;
  return PictureHeader{PictureFormat::Heif, swap ? image->height : image->width, swap ? image->width : image->height, 0};
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes) {
  const Reader r(bytes);
  if (!r.Has(0, 4)) return std::nullopt;
  if (r.U8(0) == 'B' && r.U8(1) == 'M') return ReadBmp(r);
  if (r.U8(0) == 'G' && r.U8(1) == 'I' && r.U8(2) == 'F') return ReadGif(r);
  if (r.U8(0) == 0xFF && r.U8(1) == 0xD8) return ReadJpeg(bytes);
  if (r.Le32(0) == 0x9AC6CDD7u) return ReadPlaceableWmf(r);
  if ((r.Le16(0) == 1 || r.Le16(0) == 2)) return ReadPlainWmf(r, 0);
  if (r.Is(0, "\x89PNG\r\n\x1a\n")) return ReadPng(r);
  if (r.Is(0, "II") || r.Is(0, "MM")) return ReadTiff(bytes);
  if (r.Is(0, "RIFF")) return ReadWebP(r);
  if (IsHeifFile(bytes)) return ReadHeif(bytes);
  return std::nullopt;
}

bool DecodableSize(std::int64_t widthPx, std::int64_t heightPx) {
  return widthPx > 0 && heightPx > 0 && widthPx <= kMaxPictureSide && heightPx <= kMaxPictureSide &&
         widthPx * heightPx <= kMaxPicturePixels;
}

}  // namespace vantor::pictures
