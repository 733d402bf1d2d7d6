// Finding JPEG markers as libjpeg does: stray and fill bytes before a marker, stuffed FF 00, and
// files that end or break before the image data.
#include "pictures/jpeg_segments.h"

#include <gtest/gtest.h>

#include <vector>

#include "pictures/picture_header.h"
#include "unit/pictures/picture_bytes.h"

namespace vantor::pictures {
namespace {

using namespace testing;

TEST(JpegSegmentsTest, StrayBytesBeforeAMarkerAreSkipped) {
  for (int stray : {1, 5, 16}) {
    SCOPED_TRACE(stray);
    const auto h = pictures::ReadPictureHeader(Jpeg(JpegShape{640, 480, 0xC0, stray}));
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->width, 640);
    EXPECT_EQ(h->height, 480);
  }
}

TEST(JpegSegmentsTest, StuffedZeroAfterFfIsNotAMarker) {
  // FF 00 between segments is skipped like any stray byte; the next real marker is read.
  Bytes b = {0xFF, 0xD8, 0xFF, 0x00, 0x12, 0xFF, 0xFE, 0x00, 0x04, 'h', 'i', 0xFF, 0xDA, 0x00, 0x02};
  std::vector<std::uint8_t> markers;
  EXPECT_TRUE(WalkJpegSegments(b, [&](const JpegSegment& s) {
    markers.push_back(s.marker);
    return true;
  }));
  EXPECT_EQ(markers, (std::vector<std::uint8_t>{0xFE, kJpegStartOfScan}));
}

TEST(JpegSegmentsTest, DamagedWalksEndWithoutASize) {
  const Bytes cases[] = {
      {0xFF, 0xD8, 0x12, 0x34, 0x56},              // stray bytes up to the end
      {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01},        // a length below 2
      {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02},        // image data before any frame header
      {0xFF, 0xD9, 0xFF, 0xC0, 0x00, 0x11},        // no start of image
  };
  for (const Bytes& b : cases) EXPECT_FALSE(pictures::ReadPictureHeader(b).has_value());
}

}  // namespace
}  // namespace vantor::pictures
