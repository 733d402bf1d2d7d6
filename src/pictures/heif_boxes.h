// What a HEIF or AVIF file says of its primary image, from its boxes alone: its coded size (the
// `ispe` property), the turn and mirror it is to be shown with (`irot`, `imir`: the codec applies
// them as it decodes) and where its Exif block lies; of an image sequence without a primary item,
// the size of its first track. Every box size and offset is checked against
// the file; a box cut short or a size past the file ends the search with nothing found.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vantor::pictures {

struct HeifPrimaryImage {
  std::uint32_t width = 0;  // as coded, before any turn
  std::uint32_t height = 0;
  int quarterTurns = 0;      // anticlockwise, 0 to 3
  bool mirrored = false;
  std::span<const std::uint8_t> exifTiff;  // the Exif item's TIFF structure; empty when none
};

// True when the file opens with a file-type box naming a HEIF or AVIF brand.
bool IsHeifFile(std::span<const std::uint8_t> file);

// Empty unless the file is HEIF or AVIF with a primary item that has a size, or a sequence with
// none whose first track with a picture size (tkhd) gives it; its first frame is then shown.
std::optional<HeifPrimaryImage> ReadHeifPrimaryImage(std::span<const std::uint8_t> file);

}  // namespace vantor::pictures
