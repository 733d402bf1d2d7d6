// Reading IFD0 entries; see tiff_fields.h.
#include "pictures/tiff_fields.h"

namespace vantor::pictures {

// Walks IFD0's 12-byte entries for a tag once the header has passed. U16 and U32 follow the
// structure's byte order but check no bounds, so Open and Find test the range before reading.
std::uint32_t TiffDirectory::U16(std::size_t at) const {
  return little_ ? tiff_[at] | (tiff_[at + 1] << 8) : (tiff_[at] << 8) | tiff_[at + 1];
}

std::uint32_t TiffDirectory::U32(std::size_t at) const {
  return little_ ? U16(at) | (U16(at + 2) << 16) : (U16(at) << 16) | U16(at + 2);
}

std::optional<TiffDirectory> TiffDirectory::Open(std::span<const std::uint8_t> tiff) {
  if (tiff.size() < 8) return std::nullopt;
  bool little;
  if (tiff[0] == 'I' && tiff[1] == 'I') little = true;
  else if (tiff[0] == 'M' && tiff[1] == 'M') little = false;
  else return std::nullopt;
  TiffDirectory dir(tiff, little, 0);
  if (dir.U16(2) != 42) return std::nullopt;
  const std::size_t ifd = dir.U32(4);
  // Subtracting only after the first test keeps the unsigned difference from wrapping. The two
  // bytes are the entry count, which Find reads untested.
  if (ifd > tiff.size() || tiff.size() - ifd < 2) return std::nullopt;
  dir.ifd_ = ifd;
  return dir;
}

std::optional<TiffField> TiffDirectory::Find(std::uint16_t tag) const {
  const std::size_t size = tiff_.size();
  const std::size_t entries = U16(ifd_);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = ifd_ + 2 + i * 12;
    if (entry > size || size - entry < 12) return std::nullopt;
    if (U16(entry) != tag) continue;
    TiffField field{static_cast<std::uint16_t>(U16(entry + 2)), U32(entry + 4), 0};
    // A SHORT fills the first two of the four value bytes: big-endian 00 06 00 00 is 6 here, where
    // U32 would give 393216.
    if (field.count == 1 && field.type == kTiffTypeShort) field.value = U16(entry + 8);  // at the field's start
    else if (field.count == 1 && field.type == kTiffTypeLong) field.value = U32(entry + 8);
    return field;
  }
  return std::nullopt;
}

}  // namespace vantor::pictures
