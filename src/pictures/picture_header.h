// Reads a picture file's own size from its first bytes, without decoding it, so that a picture
// too large to decode safely is refused before any memory is spent on it. Knows BMP, GIF, JPEG
// (any SOF marker), WMF (placeable: its bounding box; otherwise its window extent record,
// taken as pixels at 96 dpi), PNG, TIFF (its first page), WebP (lossy, lossless and extended) and
// HEIF/AVIF (the primary image, as shown after its turn). Damaged or truncated headers give no
// size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vantor::pictures {

enum class PictureFormat { Bmp, Gif, Jpeg, Wmf, Png, Tiff, WebP, Heif };

struct PictureHeader {
  PictureFormat format = PictureFormat::Bmp;
  std::int64_t width = 0;   // pixels; for WMF in units of 1 / unitsPerInch inch
  std::int64_t height = 0;
  int unitsPerInch = 0;     // WMF only
  // PNG only: the bytes of the whole picture as stored (its samples at their bit depth), which
  // the system's codec holds at once whatever size it is asked for; 0 when not known.
  std::int64_t storedBytes = 0;
};

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes);

// Decoded sizes the show accepts: at most 16384 pixels on a side and 256 megapixels.
inline constexpr std::int64_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 256ll * 1024 * 1024;
bool DecodableSize(std::int64_t widthPx, std::int64_t heightPx);

// The decoding child's memory bound on top of its shared block: the codecs' own buffers. A
// picture whose stored form alone would take more than kMaxStoredDecodeBytes of it (leaving the
// codec too little for its own work) is refused before decoding, the same on every system.
inline constexpr std::uint64_t kDecoderWorkingBytes = 1536ull * 1024 * 1024;
inline constexpr std::int64_t kMaxStoredDecodeBytes = static_cast<std::int64_t>(kDecoderWorkingBytes - (256ull << 20));

}  // namespace vantor::pictures
