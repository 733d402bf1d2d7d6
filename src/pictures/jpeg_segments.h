// Walks the marker segments of a JPEG file up to its image data, finding each marker the way
// libjpeg does: bytes that are not 0xFF before a marker (stray bytes some cameras and editors
// leave) are skipped, so are 0xFF fill bytes, and 0xFF 0x00 is not a marker.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace vantor::pictures {

struct JpegSegment {
  std::uint8_t marker = 0;              // the byte after 0xFF
  std::span<const std::uint8_t> body;   // after the two length bytes; cut short at the file's end
};

// Calls `visit` for each segment after the start-of-image marker, in file order, until `visit`
// returns false or the walk reaches the start of scan or the end of image (both are visited and
// end the walk: the end of image with an empty body, the start of scan with its header, or an
// empty body when the header is cut short; its image data follows the body). Standalone markers (RSTn, TEM) are passed over.
// Returns false when the file does not start with a start-of-image marker, ends before a
// start of scan, or holds a segment length below 2; true when the walk ended regularly.
bool WalkJpegSegments(std::span<const std::uint8_t> file, const std::function<bool(const JpegSegment&)>& visit);

inline constexpr std::uint8_t kJpegStartOfScan = 0xDA;
inline constexpr std::uint8_t kJpegEndOfImage = 0xD9;
inline constexpr std::uint8_t kJpegApp1 = 0xE1;

// SOF0 to SOF15 apart from DHT (C4), JPG (C8) and DAC (CC).
constexpr bool IsJpegStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace vantor::pictures
