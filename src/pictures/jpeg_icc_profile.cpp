// Gathering a JPEG's ICC profile chunks; see jpeg_icc_profile.h. Only the segments before the
// image data are read, where writers put them.
#include "pictures/jpeg_icc_profile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "pictures/jpeg_segments.h"

namespace vantor::pictures {
namespace {

// Collects the numbered profile chunks during one walk over the segments and joins them only once
// the set proves complete. Until then each chunk is just a view into the file, filed under its own
// number, so chunks may come in any order. One contradictory chunk ends the walk and leaves the
// result empty.
constexpr std::uint8_t kJpegApp2 = 0xE2;
constexpr char kIccMark[] = "ICC_PROFILE";  // with its terminating zero: 12 bytes
constexpr std::size_t kIccMarkSize = sizeof kIccMark;

}  // namespace

std::vector<std::uint8_t> JpegIccProfile(std::span<const std::uint8_t> file) {
  std::array<std::span<const std::uint8_t>, 256> chunks{};
  std::array<bool, 256> seen{};
  int count = 0;
  bool whole = true;
  WalkJpegSegments(file, [&](const JpegSegment& segment) {
    // The two extra bytes are the chunk's number and the count, read just below.
    if (segment.marker != kJpegApp2 || segment.body.size() < kIccMarkSize + 2 ||
        std::memcmp(segment.body.data(), kIccMark, kIccMarkSize) != 0)
      return true;
    const int number = segment.body[kIccMarkSize];
    const int of = segment.body[kIccMarkSize + 1];
    // A count of 0 fails here as well, since no number from 1 up fits it. After 1 of 3, a chunk
    // saying 2 of 4 is refused.
    if (number < 1 || number > of || (count != 0 && of != count) || seen[static_cast<std::size_t>(number)]) {
      whole = false;
      return false;
    }
    count = of;
    seen[static_cast<std::size_t>(number)] = true;
    chunks[static_cast<std::size_t>(number)] = segment.body.subspan(kIccMarkSize + 2);
    return true;
  });
  std::vector<std::uint8_t> profile;
  if (!whole || count == 0 || !std::all_of(seen.begin() + 1, seen.begin() + count + 1, [](bool s) { return s; }))
    return profile;
  for (int number = 1; number <= count; ++number)
    profile.insert(profile.end(), chunks[static_cast<std::size_t>(number)].begin(),
                   chunks[static_cast<std::size_t>(number)].end());
  return profile;
}

}  // namespace vantor::pictures
