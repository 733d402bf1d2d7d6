// Picture headers of every format (truncated and damaged ones too), the decode size limits, and
// loading through a recording decoder, on the user-interface thread and ahead on the worker.
#include "pictures/picture_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "pictures/ahead_picture_source.h"
#include "pictures/picture_box.h"
#include "saver/prepare_picture.h"
#include "unit/pictures/picture_bytes.h"

namespace vantor::pictures {
namespace {

using namespace pictures::testing;

// A 14-byte file header and a 40-byte info header, zero-filled to 54 bytes, with no pixel rows
// behind them. Negative sizes go through the unsigned cast as two's complement, so -600 is stored
// as FFFFFDA8 and the reader has to take the field as signed.
Bytes Bmp(std::int32_t w, std::int32_t h) {
  Bytes b = {'B', 'M'};
  Le32(b, 0);
  Le32(b, 0);
  Le32(b, 54);
  Le32(b, 40);
  Le32(b, static_cast<std::uint32_t>(w));
  Le32(b, static_cast<std::uint32_t>(h));
  Le16(b, 1);
  Le16(b, 24);
  b.resize(54, 0);
  return b;
}

// The 22-byte placeable header alone, with no metafile records after it. The bounds are stored as
// 16-bit two's complement, so -100 becomes FF9C. The resize fills the last six bytes, checksum
// included, with zeros, so this header loads only as long as the reader does not insist on a
// matching checksum.
Bytes PlaceableWmf(int l, int t, int r, int bottom, int inch) {
  Bytes b;
  Le32(b, 0x9AC6CDD7u);
  Le16(b, 0);
  Le16(b, static_cast<std::uint16_t>(l));
  Le16(b, static_cast<std::uint16_t>(t));
  Le16(b, static_cast<std::uint16_t>(r));
  Le16(b, static_cast<std::uint16_t>(bottom));
  Le16(b, inch);
  b.resize(22, 0);
  return b;
}

// An 18-byte metafile header whose own fields give no size, so the reader has to walk the records
// to SETWINDOWEXT. Record lengths count 16-bit words: 5 words are 4 bytes of length, 2 of function
// number and two 2-byte parameters. A wrong length would send the walk to the wrong place.
Bytes PlainWmf(int extX, int extY) {
  Bytes b;
  Le16(b, 1);
  Le16(b, 9);
  Le16(b, 0x300);
  b.resize(18, 0);
  Le32(b, 5);  // SETWINDOWORG
  Le16(b, 0x020B);
  Le16(b, 0);
  Le16(b, 0);
  Le32(b, 5);  // SETWINDOWEXT
  Le16(b, 0x020C);
  // Parameters of a metafile record are stored in reverse, so the vertical extent comes before the
  // horizontal one. Swapping these two lines would make the 400 x 300 case read as 300 x 400.
  Le16(b, static_cast<std::uint16_t>(extY));
  Le16(b, static_cast<std::uint16_t>(extX));
  Le32(b, 3);
  Le16(b, 0);
  return b;
}

// With valid false the loop stops after checking that no header came back, so format, w and h are
// then fillers that are not compared.
struct HeaderCase {
  const char* name;
  Bytes bytes;
  bool valid;
  PictureFormat format;
  std::int64_t w, h;
};

// Sizes are those of the picture as the format itself presents it: a top-down bitmap of height
// -600 gives 600, placeable bounds from -100 to 900 give 1000, and a HEIF image with a quarter
// turn in its irot property gives 3024 x 4032 for a stored 4032 x 3024.
TEST(ReadPictureHeaderTest, SizesOfEveryFormat) {
  const HeaderCase cases[] = {
      {"bmp", Bmp(800, 600), true, PictureFormat::Bmp, 800, 600},
      {"bmp top-down", Bmp(800, -600), true, PictureFormat::Bmp, 800, 600},
      {"bmp zero width", Bmp(0, 600), false, {}, 0, 0},
      {"bmp negative width", Bmp(-5, 600), false, {}, 0, 0},
      {"gif", Gif(320, 200), true, PictureFormat::Gif, 320, 200},
      {"jpeg progressive", Jpeg(6000, 4000), true, PictureFormat::Jpeg, 6000, 4000},
      {"jpeg baseline", Jpeg(1, 65535, 0xC0), true, PictureFormat::Jpeg, 1, 65535},
      {"placeable wmf", PlaceableWmf(-100, 0, 900, 500, 1000), true, PictureFormat::Wmf, 1000, 500},
      {"plain wmf", PlainWmf(400, 300), true, PictureFormat::Wmf, 400, 300},
      {"png", Png(6000, 4000), true, PictureFormat::Png, 6000, 4000},
      {"png zero height", Png(10, 0), false, {}, 0, 0},
      {"png past 2^31", Png(0x80000000u, 10), false, {}, 0, 0},
      {"tiff shorts", Tiff(640, 480), true, PictureFormat::Tiff, 640, 480},
      {"tiff shorts, big-endian", Tiff(640, 480, 3, 0, true), true, PictureFormat::Tiff, 640, 480},
      {"tiff longs, big-endian", Tiff(70000, 3, 4, 0, true), true, PictureFormat::Tiff, 70000, 3},
      {"tiff zero width", Tiff(0, 10), false, {}, 0, 0},
      {"tiff without a height", TiffStructure({{256, 3, 10}}), false, {}, 0, 0},
      {"tiff size as ASCII", TiffStructure({{256, 2, 10}, {257, 3, 10}}), false, {}, 0, 0},
      {"webp lossy", WebPLossy(1920, 1080), true, PictureFormat::WebP, 1920, 1080},
      {"webp lossless", WebPLossless(16383, 1), true, PictureFormat::WebP, 16383, 1},
      {"webp extended", WebPExtended(20000, 300), true, PictureFormat::WebP, 20000, 300},
      {"heic", Heif({4032, 3024}), true, PictureFormat::Heif, 4032, 3024},
      {"heic turned a quarter", Heif({4032, 3024, "heic", 1}), true, PictureFormat::Heif, 3024, 4032},
      {"heic turned a half", Heif({4032, 3024, "heic", 2}), true, PictureFormat::Heif, 4032, 3024},
      {"avif", Heif({800, 600, "avif"}), true, PictureFormat::Heif, 800, 600},
      {"heif sequence", HeifSequence(1920, 1080), true, PictureFormat::Heif, 1920, 1080},
      {"heif sequence, 64-bit times", HeifSequence(640, 480, 1), true, PictureFormat::Heif, 640, 480},
      {"mp4, not heif", Heif({800, 600, "isom"}), false, {}, 0, 0},
      {"heic without a size", Heif({0, 0}), false, {}, 0, 0},
      {"empty", {}, false, {}, 0, 0},
      {"text", {'h', 'e', 'l', 'l', 'o'}, false, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto h = ReadPictureHeader(c.bytes);
    // An assertion rather than an expectation, since the lines below dereference h. Its failure
    // ends the whole test, so later cases do not run.
    ASSERT_EQ(h.has_value(), c.valid);
    if (!h) continue;
    EXPECT_EQ(h->format, c.format);
    EXPECT_EQ(h->width, c.w);
    EXPECT_EQ(h->height, c.h);
  }
}

// Cuts one good file of each kind at every length from 0 to one byte short of whole. A cut may
// still hold all that the reader needs, so a result is allowed, but it must then give the same
// width as the whole file.
TEST(ReadPictureHeaderTest, EveryTruncationIsRefusedOrReadInBounds) {
  for (const Bytes& whole : {Bmp(10, 10), Gif(10, 10), Jpeg(10, 10), PlaceableWmf(0, 0, 10, 10, 96), PlainWmf(10, 10),
                             Png(10, 10), Tiff(10, 10), Tiff(10, 10, 4, 0, true), WebPLossy(10, 10),
                             WebPLossless(10, 10), WebPExtended(10, 10),
                             Heif({10, 10, "heic", 1, true, TiffStructure({{0x0112, 3, 6}})}),
                             HeifSequence(10, 10)}) {
    const auto full = ReadPictureHeader(whole);
    ASSERT_TRUE(full.has_value());
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const std::span<const std::uint8_t> part(whole.data(), n);
      const auto h = ReadPictureHeader(part);  // run under the sanitizers this checks every read
      if (h) {
        EXPECT_EQ(h->width, full->width);
      }
    }
  }
  // The walk meets the start of scan, FF DA, before any frame header, so there is no size to
  // report.
  Bytes jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
  EXPECT_FALSE(ReadPictureHeader(jpegWithoutFrame));
  Bytes jpegLoop = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};  // a length below 2 would never advance
  EXPECT_FALSE(ReadPictureHeader(jpegLoop));
}

// Each case breaks one field of a file that would otherwise be read. The byte offsets used here
// rest on the exact layout the builders in picture_bytes.h produce, so a change there has to be
// followed here.
TEST(ReadPictureHeaderTest, DamagedHeadersOfTheNewerFormatsGiveNoSize) {
  Bytes pngWithoutIhdr = Png(10, 10);
  // Byte 12 follows the 8-byte signature and the 4-byte chunk length, so the first chunk's type
  // becomes XHDR.
  pngWithoutIhdr[12] = 'X';
  Bytes tiffIfdPastTheEnd = Tiff(10, 10);
  // Bytes 4 to 7 hold the little-endian offset of the first directory. Changing its low byte from
  // 8 to F0 points to 240, while the whole file is 66 bytes long.
  tiffIfdPastTheEnd[4] = 0xF0;
  Bytes lossyWithoutStartCode = WebPLossy(10, 10);
  // The chunk body starts at byte 20, after 12 bytes of RIFF header and 8 of chunk header. Byte 23
  // is therefore the first of the start code 9D 01 2A, behind the three-byte frame tag.
  lossyWithoutStartCode[23] = 0;
  Bytes lossyInterFrame = WebPLossy(10, 10);
  // The lowest bit of the frame tag is 0 for a key frame. Only key frames carry a size, so setting
  // the bit must make the reader refuse the file although the size bytes are still there.
  lossyInterFrame[20] |= 1;
  Bytes losslessBadSignature = WebPLossless(10, 10);
  losslessBadSignature[20] = 0x2E;
  Bytes riffWave = WebPLossy(10, 10);
  riffWave[8] = 'W', riffWave[9] = 'A', riffWave[10] = 'V', riffWave[11] = 'E';
  Bytes heifMetaPastTheEnd = Heif({10, 10});
  const char meta[] = "meta";
  // The search ends at meta + 4 to leave out the string's closing zero. A box's four size bytes
  // stand right before its type, which is why the size is reached by stepping back 4 from the
  // match.
  const auto metaType = std::search(heifMetaPastTheEnd.begin(), heifMetaPastTheEnd.end(), meta, meta + 4);
  *(metaType - 4) = 0x7F;  // its size's top byte
  Bytes heifBoxSizeBelowHeader = Heif({10, 10});
  // The ftyp box is really 20 bytes long. A size of 4 is less than the 8 bytes that its own size
  // and type take up, so it cannot be a valid box.
  heifBoxSizeBelowHeader[3] = 4;  // ftyp claims 4 bytes
  const Bytes cases[] = {pngWithoutIhdr,       tiffIfdPastTheEnd, lossyWithoutStartCode, lossyInterFrame,
                         losslessBadSignature, riffWave,          heifMetaPastTheEnd,    heifBoxSizeBelowHeader};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(ReadPictureHeader(cases[i]).has_value());
  }
}

// A 16384 x 16384 picture has 2^28 pixels, so the expected bytes are 2^28 times the bytes per
// pixel. 16-bit RGB takes 6 bytes, giving 1.5 GiB, and 1-bit grey takes an eighth of a byte,
// giving 32 MiB.
TEST(ReadPictureHeaderTest, PngStoredBytesFollowDepthAndColourType) {
  struct Case {
    std::uint8_t depth, colourType;
    std::int64_t bytes;  // of a 16384 x 16384 picture
  } const cases[] = {
      {8, 6, 1ll << 30},      // RGBA: within the decoder's memory
      {8, 2, 3ll << 28},      // RGB
      {16, 2, 3ll << 29},     // RGB, 16-bit: 1.5 GiB, past it
      {16, 6, 1ll << 31},     // RGBA, 16-bit
      {8, 3, 1ll << 28},      // palette
      {1, 0, 1ll << 25},      // 1-bit grey
      {16, 4, 1ll << 30},     // grey and alpha, 16-bit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth * 10 + c.colourType);
    const auto h = ReadPictureHeader(Png(16384, 16384, {}, c.depth, c.colourType));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->storedBytes, c.bytes);
    // Exactly 1 GiB, as 8-bit RGBA needs here, must still count as within the limit, so the
    // comparison is strict on both sides.
    EXPECT_EQ(h->storedBytes > kMaxStoredDecodeBytes, c.bytes > (1ll << 30));
  }
  EXPECT_EQ(ReadPictureHeader(Png(3, 1, {}, 1, 0))->storedBytes, 1);  // rows round up to whole bytes
}

// The limit holds for each side and not just for the area: 16385 x 1 has few pixels and is refused
// all the same.
TEST(DecodableSizeTest, Limits) {
  EXPECT_TRUE(DecodableSize(16384, 16384));  // exactly 256 megapixels
  EXPECT_FALSE(DecodableSize(16385, 1));
  EXPECT_FALSE(DecodableSize(1, 16385));
  EXPECT_FALSE(DecodableSize(0, 10));
  EXPECT_TRUE(DecodableSize(6000, 4000));
}

// Does not look at the file bytes, so the tests can load files that hold little more than a
// header. It notes the size it was asked for and returns one flat colour that can be told apart
// from the background.
class RecordingDecoder : public PictureDecoder {
 public:
  int calls = 0, lastW = 0, lastH = 0;
  bool fail = false;
  LoadFailure failure = LoadFailure::DecoderFailed;  // the reason it gives when it fails
  // Added to the width of the returned surface only. lastW keeps the width that was asked for.
  int wrongWidthBy = 0;
  // The call and the size are noted before the failure check, so failed decodes count in calls
  // too.
  std::optional<gfx::Surface> Decode(std::span<const std::uint8_t>, const PictureHeader&, int w, int h) override {
    ++calls;
    lastW = w;
    lastH = h;
    if (fail) return std::nullopt;
    return gfx::Surface(w + wrongWidthBy, h, 0x00ABCDEF);
  }
  // Returns the preset reason whether or not the last decode failed, which lets a test pair a
  // stale reason with a surface of the wrong size.
  LoadFailure FailureOfLastDecode() const override { return failure; }
};

// The size limits are applied from the header alone, which the call count of 0 shows. The empty
// last argument means no shown size is given, so a picture is decoded at its own size.
TEST(LoadPictureTest, TooLargeIsRefusedBeforeDecoding) {
  RecordingDecoder decoder;
  const units::TwipsScale s96 = units::TwipsScale::ForDpi(96, 96);
  EXPECT_FALSE(LoadPictureForShowing(Jpeg(20000, 10), decoder, s96, {}));
  EXPECT_FALSE(LoadPictureForShowing(Bmp(16384, 16385), decoder, s96, {}));
  EXPECT_EQ(decoder.calls, 0);
  EXPECT_TRUE(LoadPictureForShowing(Jpeg(6000, 4000), decoder, s96, {}));
  EXPECT_EQ(decoder.calls, 1);
}

// Pixels are bounds divided by units per inch, times the density: 2000 / 1000 x 96 = 192. A plain
// metafile names no units per inch, and at 96 dpi its 400 units come out as 400 pixels. The last
// case spans 64000 units at one per inch, more than a signed 16-bit difference could hold.
TEST(LoadPictureTest, MetafilesAreSizedFromTheirHeaderAtTheScreenDensity) {
  RecordingDecoder decoder;
  // 2 x 1 inches: 192 x 96 pixels at 96 dpi, 288 x 144 at 144 dpi.
  ASSERT_TRUE(LoadPictureForShowing(PlaceableWmf(0, 0, 2000, 1000, 1000), decoder, units::TwipsScale::ForDpi(96, 96), {}));
  EXPECT_EQ(decoder.lastW, 192);
  EXPECT_EQ(decoder.lastH, 96);
  ASSERT_TRUE(LoadPictureForShowing(PlaceableWmf(0, 0, 2000, 1000, 1000), decoder, units::TwipsScale::ForDpi(144, 144), {}));
  EXPECT_EQ(decoder.lastW, 288);
  ASSERT_TRUE(LoadPictureForShowing(PlainWmf(400, 300), decoder, units::TwipsScale::ForDpi(96, 96), {}));
  EXPECT_EQ(decoder.lastW, 400);
  // A metafile claiming a huge extent is refused like a huge bitmap.
  EXPECT_FALSE(LoadPictureForShowing(PlaceableWmf(-32000, 0, 32000, 100, 1), decoder, units::TwipsScale::ForDpi(96, 96), {}));
}

// The surface is compared with the size that was asked for: 11 pixels wide instead of 10 is
// refused, so a decoder's mistake does not reach the code that draws.
TEST(LoadPictureTest, DecoderFailuresAndWrongSizesAreFilesThatCannotBeLoaded) {
  RecordingDecoder decoder;
  const units::TwipsScale s96 = units::TwipsScale::ForDpi(96, 96);
  decoder.fail = true;
  EXPECT_FALSE(LoadPictureForShowing(Gif(10, 10), decoder, s96, {}));
  // Cleared so that the second load can fail only because of the wrong width.
  decoder.fail = false;
  decoder.wrongWidthBy = 1;
  EXPECT_FALSE(LoadPictureForShowing(Gif(10, 10), decoder, s96, {}));
}

// The image covers columns 4 to 5 and rows 1 to 3 of a 6 x 5 screen. The checks take its first and
// last pixel, then the neighbours just left of it and just below it, which must show the picture
// box grey.
TEST(LoadPictureTest, GifFirstImageIsDecodedAtItsSizeAndPlacedOnTheScreen) {
  RecordingDecoder decoder;
  const units::TwipsScale s96 = units::TwipsScale::ForDpi(96, 96);
  const auto placed = LoadPictureForShowing(Gif(GifShape{6, 5, 4, 1, 2, 3}), decoder, s96, {});
  ASSERT_TRUE(placed);
  EXPECT_EQ(decoder.lastW, 2);
  EXPECT_EQ(decoder.lastH, 3);
  const gfx::Surface& pixels = placed->pixels;
  ASSERT_EQ(pixels.width(), 6);
  ASSERT_EQ(pixels.height(), 5);
  const gfx::Pixel grey = gfx::PixelFromColorRef(kPictureBoxGrey);
  EXPECT_EQ(pixels.at(4, 1), 0x00ABCDEFu);
  EXPECT_EQ(pixels.at(5, 3), 0x00ABCDEFu);
  EXPECT_EQ(pixels.at(3, 1), grey);
  EXPECT_EQ(pixels.at(4, 4), grey);
  EXPECT_EQ(pixels.at(0, 0), grey);
}

// The shape has no local table by default, so switching off the global one leaves the image
// without colours.
TEST(LoadPictureTest, GifWithoutAnyColourTableIsRefusedBeforeDecoding) {
  RecordingDecoder decoder;
  GifShape noTable{10, 10};
  noTable.globalTable = false;
  EXPECT_FALSE(LoadPictureForShowing(Gif(noTable), decoder, units::TwipsScale::ForDpi(96, 96), {}));
  EXPECT_EQ(decoder.calls, 0);
}

// The decoder is asked for the stored 40 x 30 whatever the tag, and the turn happens afterwards.
// Tags 5 to 8 swap the sides, so both the pixels and the reported size become 30 x 40.
TEST(LoadPictureTest, EachFormatIsDecodedAsStoredAndTurnedUpright) {
  RecordingDecoder decoder;
  const units::TwipsScale s96 = units::TwipsScale::ForDpi(96, 96);
  for (int tag : {1, 2, 3, 4, 5, 6, 7, 8}) {
    const Bytes exif = TiffStructure({{0x0112, 3, static_cast<std::uint32_t>(tag)}});
    const std::pair<const char*, Bytes> files[] = {
        {"jpeg", Jpeg(JpegShape{40, 30, 0xC0, 0, ExifOrientation(tag)})},
        {"png", Png(40, 30, {PngChunk("eXIf", exif)})},
        {"tiff", Tiff(40, 30, 3, tag)},
        {"heic", Heif({40, 30, "heic", -1, false, exif})},
    };
    for (const auto& [name, file] : files) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(tag));
      const auto picture = LoadPictureForShowing(file, decoder, s96, {});
      ASSERT_TRUE(picture);
      EXPECT_EQ(decoder.lastW, 40);
      EXPECT_EQ(picture->pixels.width(), tag >= 5 ? 30 : 40);
      EXPECT_EQ(picture->pixels.height(), tag >= 5 ? 40 : 30);
      EXPECT_EQ(picture->size.width, tag >= 5 ? 30 : 40);
    }
  }
}

TEST(LoadPictureTest, ShownSmallerIsDecodedAtTheShownSizeInStoredOrientation) {
  RecordingDecoder decoder;
  const units::TwipsScale s96 = units::TwipsScale::ForDpi(96, 96);
  PixelSize asked{};
  // Makes a callback that notes the picture's own size and answers with a fixed shown size. The
  // inner lambda copies shown, because that parameter is gone once shownAt returns, but refers to
  // asked, which lives until the end of the test.
  const auto shownAt = [&](PixelSize shown) {
    return [&asked, shown](PixelSize own) {
      asked = own;
      return shown;
    };
  };
  // Stored 40 x 30 on its side (tag 6): upright 30 x 40, shown at 15 x 20.
  const Bytes sideways = Jpeg(JpegShape{40, 30, 0xC0, 0, ExifOrientation(6)});
  // The callback sees the upright 30 x 40 and answers 15 x 20. That is swapped back to 20 x 15 for
  // the decoder, which works in stored orientation, and the turn then gives 15 x 20 pixels. The
  // size member keeps the picture's own 30 x 40, not the reduced one.
  auto loaded = LoadPictureForShowing(sideways, decoder, s96, shownAt({15, 20}));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(asked.width, 30);
  EXPECT_EQ(asked.height, 40);
  EXPECT_EQ(decoder.lastW, 20);
  EXPECT_EQ(decoder.lastH, 15);
  EXPECT_EQ(loaded->pixels.width(), 15);
  EXPECT_EQ(loaded->size.width, 30);
  EXPECT_EQ(loaded->size.height, 40);
  // The same of a PNG stored on its side.
  loaded = LoadPictureForShowing(Png(40, 30, {PngChunk("eXIf", TiffStructure({{0x0112, 3, 6}}))}), decoder, s96,
                                 shownAt({15, 20}));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(decoder.lastW, 20);
  EXPECT_EQ(decoder.lastH, 15);
  EXPECT_EQ(loaded->pixels.width(), 15);
  // Shown larger than its own size, or at it: decoded whole.
  loaded = LoadPictureForShowing(Bmp(40, 30), decoder, s96, shownAt({80, 60}));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(decoder.lastW, 40);
  EXPECT_EQ(loaded->pixels.width(), 40);
  // A GIF's first image is decoded at its own size whatever it is shown at.
  loaded = LoadPictureForShowing(Gif(GifShape{40, 30, 0, 0, 20, 10}), decoder, s96, shownAt({4, 3}));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(decoder.lastW, 20);
  // The pixels are as wide as the GIF's 40-pixel screen, on which the 20-pixel image was placed.
  EXPECT_EQ(loaded->pixels.width(), 40);
}

TEST(PreparePictureTest, FittedPicturesAreDecodedAtTheSizeTheyAreDrawn) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor_prepare_picture.jpg";
  const Bytes jpeg = Jpeg(6000, 4000);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before PreparePicture opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                              static_cast<std::streamsize>(jpeg.size()));
  const saver::ScreenInfo screen{384, 216, units::TwipsScale::ForDpi(96, 96)};
  struct Case {
    std::int16_t imageSize;
    // Fitted by width, 6000 x 4000 becomes 384 x (384 x 4000 / 6000) = 384 x 256, which is 40 rows
    // more than the screen's 216. Fitting it wholly inside would have given 324 x 216.
    int w, h;
  } cases[] = {{1, 384, 256}, {0, 6000, 4000}};  // fitted by width (overhanging), actual size
  for (const Case& c : cases) {
    RecordingDecoder decoder;
    EXPECT_TRUE(saver::PreparePicture(file.string(), decoder, screen, c.imageSize, 0).loaded);
    EXPECT_EQ(decoder.lastW, c.w);
    EXPECT_EQ(decoder.lastH, c.h);
  }
  std::filesystem::remove(file);
}

TEST(LoadPictureTest, MissingAndEmptyFiles) {
  RecordingDecoder decoder;
  const units::TwipsScale s96 = units::TwipsScale::ForDpi(96, 96);
  EXPECT_FALSE(LoadPictureFile("", decoder, s96));
  EXPECT_FALSE(LoadPictureFile("/nonexistent/picture.bmp", decoder, s96));
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vantor_empty_picture.bmp";
  // Opening and closing the stream leaves a file of zero bytes.
  std::ofstream(empty).close();
  EXPECT_FALSE(LoadPictureFile(empty.string(), decoder, s96));
  std::filesystem::remove(empty);
  EXPECT_EQ(decoder.calls, 0);
}

// Every way a file can fail to load, each with its own reason, through the file loader the
// settings window calls and the show's preparation.
TEST(LoadPictureTest, EachFailureHasItsReason) {
  GifShape noTable{10, 10};
  noTable.globalTable = false;
  const Bytes gif = Gif(10, 10);
  // 25 bytes are 6 of signature, 7 of screen descriptor and 12 for the 4-colour table.
  const Bytes gifScreenOnly(gif.begin(), gif.begin() + 25);  // header, screen and table; no image
  struct Case {
    const char* name;
    Bytes bytes;
    LoadFailure failure;
    bool decoderFails = false;
    int wrongWidthBy = 0;
    LoadFailure decoderSays = LoadFailure::DecoderFailed;
  } const cases[] = {
      {"loads", Bmp(4, 3), LoadFailure::None},
      {"empty file", {}, LoadFailure::FileUnreadable},
      {"text", {'h', 'e', 'l', 'l', 'o'}, LoadFailure::NoRecognisableHeader},
      {"huge jpeg", Jpeg(20000, 10), LoadFailure::PastDecodeLimits},
      {"huge gif image", Gif(GifShape{10, 10, 0, 0, 20000, 10}), LoadFailure::PastDecodeLimits},
      // The codec holds a PNG whole: 16384 x 16384 at 16-bit RGBA would be 2 GiB.
      {"png stored past the decoder's memory", Png(16384, 16384, {}, 16, 6), LoadFailure::PastDecoderMemory},
      {"png", Png(4, 3, {}, 16, 6), LoadFailure::None},
      {"gif without image", gifScreenOnly, LoadFailure::GifWithoutImage},
      {"gif without colour table", Gif(noTable), LoadFailure::GifWithoutColourTable},
      {"decoder fails", Bmp(4, 3), LoadFailure::DecoderFailed, true},
      {"decoder gives the wrong size", Jpeg(4, 3), LoadFailure::DecoderFailed, false, 1},
      {"decoder crashes", Jpeg(4, 3), LoadFailure::DecoderCrashed, true, 0, LoadFailure::DecoderCrashed},
      {"gif decoder hangs", Gif(10, 10), LoadFailure::DecoderTimedOut, true, 0, LoadFailure::DecoderTimedOut},
      // A wrong size is a refusal, whatever the decoder last said.
      {"wrong size after a crash", Bmp(4, 3), LoadFailure::DecoderFailed, false, 1, LoadFailure::DecoderCrashed},
  };
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor_failure_reason.pic";
  const saver::ScreenInfo screen{8, 6, units::TwipsScale::ForDpi(96, 96)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening the stream empties the file, so a short case does not keep the tail of a longer one
    // before it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    RecordingDecoder decoder;
    decoder.fail = c.decoderFails;
    decoder.failure = c.decoderSays;
    decoder.wrongWidthBy = c.wrongWidthBy;
    // The same decoder serves both this load and the preparation below. Its settings stay as they
    // are between the two, so both have to report the same reason.
    const LoadResult<gfx::Surface> loaded = LoadPictureFile(file.string(), decoder, units::TwipsScale::ForDpi(96, 96));
    EXPECT_EQ(loaded.failure, c.failure) << Describe(loaded.failure);
    // A value is present exactly when the failure is None. Callers may test either one.
    EXPECT_EQ(loaded.value.has_value(), c.failure == LoadFailure::None);
    const PreparedPicture prepared = saver::PreparePicture(file.string(), decoder, screen, 0, 0);
    EXPECT_EQ(prepared.failure, c.failure);
    EXPECT_EQ(prepared.loaded, c.failure == LoadFailure::None);
  }
  // Past the size limit the file is not read at all (a sparse file of 1 GiB and a byte).
  std::filesystem::resize_file(file, kMaxPictureFileBytes + 1);
  // The file still starts with the last case's valid bitmap header, so it is the length alone that
  // gets it refused. This decoder is a new one, which lets the count of 0 below cover just the
  // oversized and the missing file.
  RecordingDecoder decoder;
  EXPECT_EQ(LoadPictureFile(file.string(), decoder, units::TwipsScale::ForDpi(96, 96)).failure, LoadFailure::FileTooLarge);
  std::filesystem::remove(file);
  EXPECT_EQ(LoadPictureFile("/nonexistent/picture.bmp", decoder, units::TwipsScale::ForDpi(96, 96)).failure,
            LoadFailure::FileUnreadable);
  EXPECT_EQ(decoder.calls, 0);
  // Every reason has its own words.
  std::set<std::string> texts;
  // Walks the reasons by number, so it needs them to run from 0 without gaps and OutOfMemory to
  // stay the last. A reason added after it would not be checked. Two reasons with the same words
  // would leave the set too small.
  for (int f = 0; f <= static_cast<int>(LoadFailure::OutOfMemory); ++f)
    texts.insert(Describe(static_cast<LoadFailure>(f)));
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(LoadFailure::OutOfMemory) + 1);
}

TEST(AheadPictureSourceTest, PreparesTheCompositionOnTheWorker) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor_ahead_picture.gif";
  {
    const Bytes gif = Gif(4, 2);
    // The stream lives in this inner block so that it is closed before the worker opens the file.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
  }
  RecordingDecoder decoder;
  // The show's own preparation, as the saver window hands it to the worker.
  const saver::ScreenInfo screen{8, 6, units::TwipsScale::ForDpi(96, 96)};
  // The worker uses decoder and screen by reference. Both are declared before the source, so they
  // are destroyed after it.
  AheadPictureSource source([&](const std::string& path) {
    // BackColor is a COLORREF with red in its low byte, so 0x000000FF must come out as pure red.
    return saver::PreparePicture(path, decoder, screen, 0, 0x000000FF);
  });
  source.Prepare(file.string());
  PreparedPicture p = source.Take();
  ASSERT_TRUE(p.loaded);
  EXPECT_EQ(p.base.at(0, 0), gfx::MakePixel(255, 0, 0));  // margin in BackColor
  EXPECT_EQ(p.base.at(2, 2), 0x00ABCDEFu);                 // the picture at ((8 - 4) / 2, (6 - 2) / 2)
  // The picture covers columns 2 to 5, so column 6 is the first one of the right margin.
  EXPECT_EQ(p.base.at(6, 2), gfx::MakePixel(255, 0, 0));
  source.Prepare("/nonexistent.gif");
  EXPECT_FALSE(source.Take().loaded);
  std::filesystem::remove(file);
}

// The work after a picture (the decoder getting ready for the next) holds back neither the
// picture nor the caller asking for the next one (the show's window, passing over files that
// cannot be loaded); the next preparation itself waits for it, on the worker.
TEST(AheadPictureSourceTest, TheAfterJobRunsOnceThePictureIsReady) {
  // The worker's jobs use these variables by reference, so they have to be declared before the
  // source to outlive it.
  std::promise<void> release, asked;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> afterRuns{0}, preparedWhileAfterRan{0};
  std::atomic<bool> afterRunning{false};
  AheadPictureSource source(
      [&](const std::string& path) {
        // Runs on the worker. A preparation that started while the after job was still going would
        // be counted here.
        if (afterRunning) ++preparedWhileAfterRan;
        PreparedPicture p;
        p.loaded = path == "b";
        return p;
      },
      [&] {
        afterRunning = true;
        // Holds the first after job until the releaser sets the value. The job that follows "b"
        // finds the value already set and passes straight through.
        released.wait();
        ++afterRuns;
        afterRunning = false;
      });
  source.Prepare("a");
  // Nothing can release the after job yet, so a Take that waited for it would hang here. The
  // picture is not loaded because only the path "b" counts as loadable.
  EXPECT_FALSE(source.Take().loaded);  // while the after job still waits
  EXPECT_EQ(afterRuns, 0);
  // Released once the next Prepare has returned, or after two seconds if it waits.
  std::thread releaser([&, next = asked.get_future()] {
    // The time limit turns a blocking Prepare into a failed check instead of a hang: after two
    // seconds the job is released, Prepare returns, and afterRuns is then no longer 0.
    next.wait_for(std::chrono::seconds(2));
    release.set_value();
  });
  source.Prepare("b");
  EXPECT_EQ(afterRuns, 0);  // Prepare did not wait for it
  // The worker is still held in the first after job, so "b" cannot have been prepared yet.
  EXPECT_FALSE(source.Ready());
  // Wakes the releaser, which frees the after job. Only then does the worker turn to "b", and Take
  // below gets its result.
  asked.set_value();
  EXPECT_TRUE(source.Take().loaded);
  // The checks before this are expectations, not assertions, so this line is reached even when one
  // fails. Leaving the test with the thread not joined would end the whole program.
  releaser.join();
  EXPECT_EQ(preparedWhileAfterRan, 0);
}

}  // namespace
}  // namespace vantor::pictures
