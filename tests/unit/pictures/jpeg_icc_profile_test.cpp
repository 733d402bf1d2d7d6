// Gathering the ICC profile chunks of a JPEG's APP2 segments.
#include "pictures/jpeg_icc_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "unit/pictures/picture_bytes.h"

namespace vantor::pictures {
namespace {

using testing::Be16;
using testing::Bytes;

struct Chunk {
  int number, count;
  std::string data;
  const char* mark = "ICC_PROFILE";
};

// Start of image, the APP2 segments, a frame header, then a scan with some image data.
Bytes JpegWith(const std::vector<Chunk>& chunks) {
  Bytes b = {0xFF, 0xD8};
  for (const Chunk& c : chunks) {
    const std::string mark(c.mark);
    b.push_back(0xFF);
    b.push_back(0xE2);
    // The length counts its own two bytes but not the marker before it: for the data "whole" it is
    // 2 + 11 + 1 + 2 + 5 = 21. The 1 is the zero that ends the mark, and the 2 after it the
    // chunk's number and count.
    Be16(b, static_cast<std::uint32_t>(2 + mark.size() + 1 + 2 + c.data.size()));
    b.insert(b.end(), mark.begin(), mark.end());
    b.push_back(0);
    b.push_back(static_cast<std::uint8_t>(c.number));
    b.push_back(static_cast<std::uint8_t>(c.count));
    b.insert(b.end(), c.data.begin(), c.data.end());
  }
  // A baseline frame header for a 1 x 1 picture with one 8-bit component, 11 bytes long after its
  // marker.
  for (const std::uint8_t v : {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00})
    b.push_back(v);
  for (const std::uint8_t v : {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0x34, 0xFF, 0xD9})
    b.push_back(v);
  return b;
}

// Compared as strings, so that a failure prints readable text.
std::string Text(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Numbers count from 1, and a set is taken only when each number up to the count appears once,
// under the same count. Anything else gives an empty profile rather than a partial one: with
// chunks 1 and 3 of 3, the gap at 2 discards both.
TEST(JpegIccProfile, ChunksAreJoinedInTheirNumbersOrderOrNotAtAll) {
  const struct {
    const char* what;
    std::vector<Chunk> chunks;
    std::string profile;
  } cases[] = {
      {"one chunk", {{1, 1, "whole"}}, "whole"},
      {"three in their order", {{1, 3, "ab"}, {2, 3, "cd"}, {3, 3, "ef"}}, "abcdef"},
      {"three out of their order", {{2, 3, "cd"}, {3, 3, "ef"}, {1, 3, "ab"}}, "abcdef"},
      {"another APP2 beside it", {{1, 1, "xyz", "MPF"}, {1, 1, "whole"}}, "whole"},
      {"none", {}, ""},
      {"APP2 of another kind only", {{1, 1, "xyz", "MPF"}}, ""},
      {"one missing", {{1, 3, "ab"}, {3, 3, "ef"}}, ""},
      {"one given twice", {{1, 2, "ab"}, {1, 2, "ab"}, {2, 2, "cd"}}, ""},
      {"numbered 0", {{0, 1, "ab"}}, ""},
      {"numbered beyond the count", {{1, 2, "ab"}, {3, 2, "cd"}}, ""},
      {"counts that differ", {{1, 2, "ab"}, {2, 2, "cd"}, {3, 3, "ef"}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(JpegIccProfile(JpegWith(c.chunks))), c.profile) << c.what;
}

}  // namespace
}  // namespace vantor::pictures
