// Exif orientation: read from either byte order, "as stored" for anything missing or damaged,
// and each of the eight tags turning a small picture the way photo viewers show it.
#include "pictures/orientation.h"

#include <gtest/gtest.h>

#include "unit/pictures/picture_bytes.h"

namespace vantor::pictures {
namespace {

using namespace testing;

TEST(OrientationTest, ReadFromTheFirstExifBlock) {
  for (int value = 1; value <= 8; ++value) {
    for (bool big : {false, true}) {
      SCOPED_TRACE(value * 10 + big);
      EXPECT_EQ(ReadJpegOrientation(Jpeg(JpegShape{40, 30, 0xC0, 0, ExifOrientation(value, big)})),
                static_cast<Orientation>(value));
    }
  }
  // Stray bytes before the frame header do not hide the Exif block in front of them.
  EXPECT_EQ(ReadJpegOrientation(Jpeg(JpegShape{40, 30, 0xC0, 5, ExifOrientation(6)})), Orientation::TurnedClockwise);
}

TEST(OrientationTest, MissingZeroOutOfRangeOrDamagedMeansAsStored) {
  Bytes badOffset = ExifOrientation(6);
  badOffset[6 + 4] = 0xF0;  // IFD0 far past the block
  Bytes badType = ExifOrientation(6);
  badType[6 + 8 + 2 + 12 + 2] = 4;  // the orientation entry as LONG
  Bytes cutShort = ExifOrientation(6);
  cutShort.resize(6 + 8 + 2 + 12 + 6);
  Bytes notExif = ExifOrientation(6);
  notExif[3] = 'F';
  const Bytes cases[] = {{}, ExifOrientation(0), ExifOrientation(9), ExifOrientation(0xFFFF), badOffset, badType,
                         cutShort, notExif};
  for (const Bytes& exif : cases) {
    EXPECT_EQ(ReadJpegOrientation(Jpeg(JpegShape{40, 30, 0xC0, 0, exif})), Orientation::AsStored);
  }
  EXPECT_EQ(ReadJpegOrientation(Gif(4, 4)), Orientation::AsStored);
}

TEST(OrientationTest, ReadFromEachFormatsOwnPlace) {
  const Bytes exif6 = TiffStructure({{0x010F, 2, 0}, {0x0112, 3, 6}});
  const Bytes exif8BigEndian = TiffStructure({{0x0112, 3, 8}}, true);
  struct Case {
    const char* name;
    Bytes file;
    PictureFormat format;
    Orientation want;
  } cases[] = {
      {"jpeg", Jpeg(JpegShape{40, 30, 0xC0, 0, ExifOrientation(6)}), PictureFormat::Jpeg, Orientation::TurnedClockwise},
      {"png eXIf", Png(40, 30, {PngChunk("tEXt", Bytes(7, 'a')), PngChunk("eXIf", exif6)}), PictureFormat::Png,
       Orientation::TurnedClockwise},
      {"png eXIf after the image data", [&] {
         Bytes b = Png(40, 30);
         const Bytes chunk = PngChunk("eXIf", exif8BigEndian);
         b.insert(b.end() - 12, chunk.begin(), chunk.end());  // before IEND
         return b;
       }(), PictureFormat::Png, Orientation::TurnedAnticlockwise},
      {"png eXIf after IEND is not read", [&] {
         Bytes b = Png(40, 30);
         Append(b, PngChunk("eXIf", exif6));
         return b;
       }(), PictureFormat::Png, Orientation::AsStored},
      {"png eXIf longer than the file", [&] {
         Bytes b = Png(40, 30, {PngChunk("eXIf", exif6)});
         b[33] = 0x7F;  // the top byte of the chunk's length
         return b;
       }(), PictureFormat::Png, Orientation::AsStored},
      {"png without eXIf", Png(40, 30), PictureFormat::Png, Orientation::AsStored},
      {"tiff", Tiff(40, 30, 3, 3), PictureFormat::Tiff, Orientation::UpsideDown},
      {"tiff big-endian", Tiff(40, 30, 4, 5, true), PictureFormat::Tiff, Orientation::Transposed},
      {"tiff out of range", Tiff(40, 30, 3, 9), PictureFormat::Tiff, Orientation::AsStored},
      {"heic Exif item", Heif({40, 30, "heic", -1, false, exif6}), PictureFormat::Heif, Orientation::TurnedClockwise},
      {"heic without Exif", Heif({40, 30}), PictureFormat::Heif, Orientation::AsStored},
      // The codec turns an image with irot or imir itself; its Exif tag only repeats that.
      {"heic with irot", Heif({40, 30, "heic", 3, false, exif6}), PictureFormat::Heif, Orientation::AsStored},
      {"heic with imir", Heif({40, 30, "heic", -1, true, exif6}), PictureFormat::Heif, Orientation::AsStored},
      {"heic irot of 0", Heif({40, 30, "heic", 0, false, exif6}), PictureFormat::Heif, Orientation::TurnedClockwise},
      {"bitmap data with Exif-like bytes", Png(40, 30, {PngChunk("eXIf", exif6)}), PictureFormat::Bmp,
       Orientation::AsStored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadStoredOrientation(c.file, c.format), c.want);
  }
  // Every cut of a HEIF file is read in bounds (checked under the sanitizers).
  const Bytes heif = Heif({40, 30, "heic", -1, false, exif6});
  for (std::size_t n = 0; n < heif.size(); ++n) ReadStoredOrientation(std::span(heif.data(), n), PictureFormat::Heif);
}

TEST(OrientationTest, EachTagTurnsThePictureUpright) {
  // Stored 3 x 2:  1 2 3
  //                4 5 6
  gfx::Surface stored(3, 2);
  for (int i = 0; i < 6; ++i) stored.at(i % 3, i / 3) = static_cast<gfx::Pixel>(i + 1);
  struct Case {
    int tag;
    int w, h;
    std::vector<gfx::Pixel> rows;  // the upright picture, row by row
  } cases[] = {
      {1, 3, 2, {1, 2, 3, 4, 5, 6}},
      {2, 3, 2, {3, 2, 1, 6, 5, 4}},
      {3, 3, 2, {6, 5, 4, 3, 2, 1}},
      {4, 3, 2, {4, 5, 6, 1, 2, 3}},
      {5, 2, 3, {1, 4, 2, 5, 3, 6}},
      {6, 2, 3, {4, 1, 5, 2, 6, 3}},
      {7, 2, 3, {6, 3, 5, 2, 4, 1}},
      {8, 2, 3, {3, 6, 2, 5, 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const gfx::Surface upright = TurnUpright(stored, static_cast<Orientation>(c.tag));
    ASSERT_EQ(upright.width(), c.w);
    ASSERT_EQ(upright.height(), c.h);
    std::vector<gfx::Pixel> rows;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) rows.push_back(upright.at(x, y));
    EXPECT_EQ(rows, c.rows);
  }
}

}  // namespace
}  // namespace vantor::pictures
