// The first image file directory (IFD0) of a TIFF structure: a TIFF file itself, and the Exif
// block of a JPEG, PNG or HEIF file. Either byte order; every offset is checked against the bytes,
// so a damaged or cut-short structure gives no fields rather than a read outside them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vantor::pictures {

inline constexpr std::uint16_t kTiffTypeShort = 3;
inline constexpr std::uint16_t kTiffTypeLong = 4;

struct TiffField {
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::uint32_t value = 0;  // a single SHORT or LONG held in the entry itself; 0 for other types
};

class TiffDirectory {
 public:
  // Empty unless `tiff` starts with a TIFF header ("II*\0" or "MM\0*") whose IFD0 lies inside it.
  static std::optional<TiffDirectory> Open(std::span<const std::uint8_t> tiff);

  // The first entry of `tag` in IFD0; empty when there is none or the directory is cut short
  // before it.
  std::optional<TiffField> Find(std::uint16_t tag) const;

 private:
  TiffDirectory(std::span<const std::uint8_t> tiff, bool little, std::size_t ifd) : tiff_(tiff), little_(little), ifd_(ifd) {}
  std::uint32_t U16(std::size_t at) const;
  std::uint32_t U32(std::size_t at) const;

  std::span<const std::uint8_t> tiff_;
  bool little_;
  std::size_t ifd_;
};

}  // namespace vantor::pictures
