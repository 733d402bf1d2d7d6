// Reading, checking and decoding picture files; see picture_loader.h.
#include "pictures/picture_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

#include "pictures/gif_first_frame.h"
#include "pictures/orientation.h"
#include "pictures/picture_box.h"

namespace vantor::pictures {

// A WMF's size comes from its units: 300 units at 96 per inch are 300 * 1440 / 96 = 4500 twips,
// which the scale then turns into pixels. The other formats are in pixels already and ignore the
// scale.
PixelSize DisplaySizeOf(const PictureHeader& h, const units::TwipsScale& scale) {
  if (h.format != PictureFormat::Wmf) return {h.width, h.height};
  // Keeps the divisions below from a zero divisor.
  if (h.unitsPerInch <= 0) return {};
  // units -> twips (rounded, as a picture box holds whole twips) -> pixels (rounded).
  const units::Twips w = units::DivideRoundingHalfEven(h.width * 1440, h.unitsPerInch);
  const units::Twips ht = units::DivideRoundingHalfEven(h.height * 1440, h.unitsPerInch);
  return {scale.RoundedPixelsX(w), scale.RoundedPixelsY(ht)};
}

// The answer of a decoder that does not override this; DecodeFailure asks for it only when Decode
// gave no pixels.
LoadFailure PictureDecoder::FailureOfLastDecode() const { return LoadFailure::DecoderFailed; }

// The 1 GiB is written out in the text, not taken from kMaxPictureFileBytes, so the two must
// change together.
const char* Describe(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::None: return "no failure";
    case LoadFailure::FileUnreadable: return "the file is missing, empty or unreadable";
    case LoadFailure::FileTooLarge: return "the file is larger than 1 GiB";
    case LoadFailure::NoRecognisableHeader: return "no recognisable picture header";
    case LoadFailure::PastDecodeLimits: return "the picture is past the decode size limits";
    case LoadFailure::PastDecoderMemory: return "the decode would need more memory than the decoder may use";
    case LoadFailure::GifWithoutImage: return "the GIF has no readable first image";
    case LoadFailure::GifWithoutColourTable: return "the GIF has no colour table";
    case LoadFailure::DecoderFailed: return "the decoder failed";
    case LoadFailure::DecoderCrashed: return "the decoder crashed";
    case LoadFailure::DecoderTimedOut: return "the decoder did not finish in time";
    case LoadFailure::OutOfMemory: return "out of memory";
  }
  return "unknown failure";
}

namespace {

LoadResult<LoadedPicture> Failed(LoadFailure failure) { return {std::nullopt, failure}; }

// No pixels is the decoder's own reason; pixels of another size than asked, a refusal.
LoadFailure DecodeFailure(const std::optional<gfx::Surface>& decoded, const PictureDecoder& decoder) {
  return decoded ? LoadFailure::DecoderFailed : decoder.FailureOfLastDecode();
}

}  // namespace

// Refusals that need only the header come first, before the decoder is called. Exceptions are not
// caught here; LoadPictureFileForShowing does that for its callers.
LoadResult<LoadedPicture> LoadPictureForShowing(std::span<const std::uint8_t> file, PictureDecoder& decoder,
                                                const units::TwipsScale& scale, const ShownSize& shownAt) {
  const std::optional<PictureHeader> header = ReadPictureHeader(file);
  if (!header) return Failed(LoadFailure::NoRecognisableHeader);
  const PixelSize size = DisplaySizeOf(*header, scale);
  // For a WMF this tests the converted pixel size, not the header's units. 16384 x 16384 is
  // exactly the pixel limit and passes. The bound also lets the sides fit an int further down.
  if (!DecodableSize(size.width, size.height)) return Failed(LoadFailure::PastDecodeLimits);
  // Only a PNG sets storedBytes. The limit is 1536 - 256 = 1280 MiB: 16384 x 16384 RGBA takes 1
  // GiB at 8 bits a sample and passes, but 2 GiB at 16 bits and is refused.
  if (header->storedBytes > kMaxStoredDecodeBytes) return Failed(LoadFailure::PastDecoderMemory);
  if (header->format == PictureFormat::Gif) {
    // Only the first image is decoded, at its own size; it is placed on the logical screen here.
    const std::optional<GifFirstFrame> gif = ReadGifFirstFrame(file);
    if (!gif) return Failed(LoadFailure::GifWithoutImage);
    if (!gif->hasColourTable) return Failed(LoadFailure::GifWithoutColourTable);
    // The first image has a size of its own, which the check of the logical screen above does not
    // cover.
    if (!DecodableSize(gif->width, gif->height)) return Failed(LoadFailure::PastDecodeLimits);
    std::optional<gfx::Surface> frame = decoder.Decode(file, *header, gif->width, gif->height);
    if (!frame || frame->width() != gif->width || frame->height() != gif->height)
      return Failed(DecodeFailure(frame, decoder));
    // The size handed on is the logical screen's; shownAt plays no part for a GIF.
    return {LoadedPicture{PlaceGifFrame(*gif, *frame, gfx::PixelFromColorRef(kPictureBoxGrey)), size}};
  }
  const Orientation o = ReadStoredOrientation(file, header->format);
  const bool swap = SwapsSides(o);
  // Upright size, as the viewer sees it: a stored 4000 x 3000 with tag 6 is 3000 x 4000 here.
  const PixelSize own = swap ? PixelSize{size.height, size.width} : size;
  PixelSize target = own;
  if (shownAt) {
    const PixelSize shown = shownAt(own);
    // Pictures are only ever reduced, and each side is capped by itself: 5000 x 800 asked of 3000
    // x 4000 gives 3000 x 800. An empty answer keeps the full size.
    if (shown.width > 0 && shown.height > 0 && (shown.width < own.width || shown.height < own.height))
      target = {std::min(shown.width, own.width), std::min(shown.height, own.height)};
  }
  // The decoder works on the picture as stored, so the upright target is swapped back: 600 x 800
  // is decoded as 800 x 600, and TurnUpright makes it 600 x 800 again.
  const int w = static_cast<int>(swap ? target.height : target.width);
  const int h = static_cast<int>(swap ? target.width : target.height);
  std::optional<gfx::Surface> decoded = decoder.Decode(file, *header, w, h);
  if (!decoded || decoded->width() != w || decoded->height() != h) return Failed(DecodeFailure(decoded, decoder));
  // The size reported stays the full upright one, even when fewer pixels were decoded.
  if (o != Orientation::AsStored) return {LoadedPicture{TurnUpright(*decoded, o), own}};
  return {LoadedPicture{std::move(*decoded), own}};
}

LoadResult<LoadedPicture> LoadPictureFileForShowing(const std::string& utf8Path, PictureDecoder& decoder,
                                                    const units::TwipsScale& scale, const ShownSize& shownAt) {
  if (utf8Path.empty()) return Failed(LoadFailure::FileUnreadable);
  try {
    // Through char8_t the path is read as UTF-8, not in the system's narrow encoding.
    const std::filesystem::path path(std::u8string(utf8Path.begin(), utf8Path.end()));
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes == 0) return Failed(LoadFailure::FileUnreadable);
    // Tested before the buffer is allocated, as the whole file is held in memory.
    if (bytes > kMaxPictureFileBytes) return Failed(LoadFailure::FileTooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(LoadFailure::FileUnreadable);
    std::vector<std::uint8_t> file(static_cast<std::size_t>(bytes));
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // If the file shrank after its size was taken, only the bytes really read are parsed, not the
    // zeros behind them.
    file.resize(static_cast<std::size_t>(in.gcount()));
    return LoadPictureForShowing(file, decoder, scale, shownAt);
  } catch (const std::bad_alloc&) {
    // Covers the decoding and turning as well as the file buffer, since the whole load runs inside
    // the try.
    return Failed(LoadFailure::OutOfMemory);
  } catch (...) {  // a path the library cannot take: a file that cannot be loaded
    return Failed(LoadFailure::FileUnreadable);
  }
}

// With an empty shownAt nothing is reduced, so the pixels alone carry the size and the separate
// one can be dropped.
LoadResult<gfx::Surface> LoadPictureFile(const std::string& utf8Path, PictureDecoder& decoder,
                                         const units::TwipsScale& scale) {
  LoadResult<LoadedPicture> loaded = LoadPictureFileForShowing(utf8Path, decoder, scale, {});
  if (!loaded) return {std::nullopt, loaded.failure};
  return {std::move(loaded->pixels)};
}

}  // namespace vantor::pictures
