// Loading a picture file into pixels: the file is read, its header checked (a size past the
// decode limits, or no recognisable header, counts as a file that cannot be loaded) and only then
// handed to the platform's decoder. The result stands upright (the orientation a JPEG, PNG, TIFF
// or HEIF file stores is applied) and a GIF's first image lies at its place on the file's logical
// screen. Never throws;
// every failure is an empty result with the reason, for the caller to log.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "gfx/surface.h"
#include "pictures/picture_header.h"
#include "units/twips_scale.h"

namespace vantor::pictures {

enum class LoadFailure : std::uint8_t;  // why a picture could not be loaded; below

// The operating system's picture services: decode a whole file held in memory into exactly
// widthPx x heightPx pixels, or fail. A metafile is played at that size; a GIF gives its first
// image at the image's own size; every other format comes as stored, before any Exif turn. A
// picture other than a GIF asked for at less than its own size is reduced smoothly (area
// averaging), at a reduced decoding scale where the codec has one, so that its full size need
// never be held.
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  virtual std::optional<gfx::Surface> Decode(std::span<const std::uint8_t> file, const PictureHeader& header,
                                             int widthPx, int heightPx) = 0;
  // Why the last Decode gave nothing (LoadFailure::DecoderFailed unless the decoder can tell a
  // crash or a hang from a refusal).
  virtual LoadFailure FailureOfLastDecode() const;
  // The caller is done with the last result: time a decoder may spend getting ready for the next.
  virtual void Rest() {}
};

// The size in pixels at which the picture is shown: its own for bitmaps; a metafile's size from
// its header, turned into screen pixels at the screen's density.
struct PixelSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};
PixelSize DisplaySizeOf(const PictureHeader& header, const units::TwipsScale& scale);

// Files larger than this are not read at all.
inline constexpr std::uint64_t kMaxPictureFileBytes = 1ull << 30;

// A picture loaded for showing: `size` is its own upright size in pixels, which the placement
// arithmetic uses; `pixels` have that size, or less when the picture is shown smaller.
struct LoadedPicture {
  gfx::Surface pixels;
  PixelSize size;
};

// The size at which a picture of the given own (upright) size is drawn. A picture other than a GIF
// shown smaller than its own size is decoded at that smaller size, and no smaller.
using ShownSize = std::function<PixelSize(PixelSize own)>;

// Why a picture could not be loaded. Every reason means the same to the show and the settings
// window (a picture that cannot be loaded); it is kept for the diagnostics.
enum class LoadFailure : std::uint8_t {
  None,                   // loaded
  FileUnreadable,         // no path, missing, empty or unreadable
  FileTooLarge,           // past kMaxPictureFileBytes
  NoRecognisableHeader,   // not a picture format the header reader knows, or its header is damaged
  PastDecodeLimits,       // larger than DecodableSize allows
  PastDecoderMemory,      // its stored form alone is past kMaxStoredDecodeBytes
  GifWithoutImage,        // a GIF header with no readable first image
  GifWithoutColourTable,  // a GIF image with neither a global nor a local colour table
  DecoderFailed,          // the decoder refused it or gave pixels of the wrong size
  DecoderCrashed,         // the decoding process died (a fault inside a codec)
  DecoderTimedOut,        // the decoding process was still at work after its time and was ended
  OutOfMemory,
};
const char* Describe(LoadFailure failure);

// A loaded value, or the reason there is none.
template <typename T>
struct LoadResult {
  std::optional<T> value;
  LoadFailure failure = LoadFailure::None;
  explicit operator bool() const { return value.has_value(); }
  T* operator->() { return &*value; }
  const T* operator->() const { return &*value; }
};

LoadResult<LoadedPicture> LoadPictureForShowing(std::span<const std::uint8_t> file, PictureDecoder& decoder,
                                                const units::TwipsScale& scale, const ShownSize& shownAt);
LoadResult<LoadedPicture> LoadPictureFileForShowing(const std::string& utf8Path, PictureDecoder& decoder,
                                                    const units::TwipsScale& scale, const ShownSize& shownAt);

// The whole picture at its own size.
LoadResult<gfx::Surface> LoadPictureFile(const std::string& utf8Path, PictureDecoder& decoder,
                                         const units::TwipsScale& scale);

}  // namespace vantor::pictures
