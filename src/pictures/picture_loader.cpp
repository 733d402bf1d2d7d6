// Reading, checking and decoding picture files; see picture_loader.h.
#include "pictures/picture_loader.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "pictures/gif_first_frame.h"
#include "pictures/orientation.h"
#include "pictures/picture_box.h"

namespace vantor::pictures {

PixelSize DisplaySizeOf(const PictureHeader& h, const units::TwipsScale& scale) {
  if (h.format != PictureFormat::Wmf) return {h.width, h.height};
  if (h.unitsPerInch <= 0) return {};
  // units -> twips (rounded, as a picture box holds whole twips) -> pixels (rounded).
  const units::Twips w = units::DivideRoundingHalfEven(h.width * 1440, h.unitsPerInch);
  const units::Twips ht = units::DivideRoundingHalfEven(h.height * 1440, h.unitsPerInch);
  return {scale.RoundedPixelsX(w), scale.RoundedPixelsY(ht)};
}

std::optional<gfx::Surface> LoadPictureBytes(std::span<const std::uint8_t> file, PictureDecoder& decoder,
                                             const units::TwipsScale& scale) {
  const std::optional<PictureHeader> header = ReadPictureHeader(file);
  if (!header) return std::nullopt;
  const PixelSize size = DisplaySizeOf(*header, scale);
  if (!DecodableSize(size.width, size.height)) return std::nullopt;
  int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  std::optional<pictures::GifFirstFrame> gif;
  if (header->format == PictureFormat::Gif) {
    // Only the first image is decoded, at its own size; it is placed on the logical screen here.
    gif = pictures::ReadGifFirstFrame(file);
    if (!gif || !gif->hasColourTable || !DecodableSize(gif->width, gif->height)) return std::nullopt;
    w = gif->width;
    h = gif->height;
  }
  std::optional<gfx::Surface> decoded = decoder.Decode(file, *header, w, h);
  if (!decoded || decoded->width() != w || decoded->height() != h) return std::nullopt;
  if (gif) return pictures::PlaceGifFrame(*gif, *decoded, gfx::PixelFromColorRef(kPictureBoxGrey));
  if (header->format == PictureFormat::Jpeg) {
    const pictures::Orientation o = pictures::ReadJpegOrientation(file);
    if (o != pictures::Orientation::AsStored) return pictures::TurnUpright(*decoded, o);
  }
  return decoded;
}

std::optional<gfx::Surface> LoadPictureFile(const std::string& utf8Path, PictureDecoder& decoder,
                                            const units::TwipsScale& scale) {
  if (utf8Path.empty()) return std::nullopt;
  try {
    const std::filesystem::path path(std::u8string(utf8Path.begin(), utf8Path.end()));
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes == 0 || bytes > kMaxPictureFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> file(static_cast<std::size_t>(bytes));
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    file.resize(static_cast<std::size_t>(in.gcount()));
    return LoadPictureBytes(file, decoder, scale);
  } catch (...) {  // out of memory or a path the library cannot take: a file that cannot be loaded
    return std::nullopt;
  }
}

}  // namespace vantor::pictures
