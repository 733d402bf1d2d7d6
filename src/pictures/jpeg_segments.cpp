// The JPEG marker walk; see jpeg_segments.h. Every read is bounds-checked against the file.
#include "pictures/jpeg_segments.h"

#include <algorithm>

namespace vantor::pictures {

bool WalkJpegSegments(std::span<const std::uint8_t> file, const std::function<bool(const JpegSegment&)>& visit) {
  const std::size_t size = file.size();
  if (size < 2 || file[0] != 0xFF || file[1] != 0xD8) return false;
  std::size_t at = 2;
  for (;;) {
    std::uint8_t marker = 0;
    do {  // as libjpeg's next_marker: discard up to 0xFF, then fill bytes; FF 00 is stuffing
      while (at < size && file[at] != 0xFF) ++at;
      while (at < size && file[at] == 0xFF) ++at;
      if (at >= size) return false;
      marker = file[at++];
    } while (marker == 0x00);
    if (marker == kJpegEndOfImage) {
      visit(JpegSegment{marker, {}});
      return true;
    }
    if (marker == kJpegStartOfScan) {  // its header, when whole; the image data follows it
      const std::size_t length = size - at >= 2 ? (static_cast<std::size_t>(file[at]) << 8) | file[at + 1] : 0;
      const bool whole = length >= 2 && length - 2 <= size - at - 2;
      visit(JpegSegment{marker, whole ? file.subspan(at + 2, length - 2) : std::span<const std::uint8_t>{}});
      return true;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (size - at < 2) return false;
    const std::size_t length = (static_cast<std::size_t>(file[at]) << 8) | file[at + 1];
    if (length < 2) return false;
    const std::size_t bodyAt = at + 2;
    const std::size_t bodyLength = std::min(length - 2, size - bodyAt);
    if (!visit(JpegSegment{marker, file.subspan(bodyAt, bodyLength)})) return true;
    at = bodyAt + bodyLength;
  }
}

}  // namespace vantor::pictures
