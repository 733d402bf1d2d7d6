// Splitting the source into bordered planes: rows are filled inside, then each row's border is
// copied from its edge pixels, then the top and bottom border rows from the edge rows. The rows
// are split sixteen pixels at a time with SSE2 where the library's level allows, giving the
// plain loop's bytes.
#include "effects/library/padded_planes.h"

#include <cstring>

#include "effects/library/pixel_channels.h"
#include "effects/library/vector_level.h"
#include "platform/sse2.h"

namespace vantor::gpx {
namespace {

PaddedPlanes Layout(FilterExtent extent, int pad, int planes, ScratchBuffer<std::uint8_t>& storage) {
  PaddedPlanes out;
  out.width = extent.width;
  out.height = extent.height;
  out.pad = pad;
  out.stride = extent.width + 2 * pad;
  const std::size_t size =
      static_cast<std::size_t>(out.stride) * static_cast<std::size_t>(extent.height + 2 * pad);
  std::uint8_t* base = storage.Get(size * static_cast<std::size_t>(planes));
  for (int c = 0; c < planes; ++c) out.plane[c] = base + size * static_cast<std::size_t>(c);
  return out;
}

void RepeatBorders(const PaddedPlanes& planes, int c) {
  const int w = planes.width, h = planes.height, pad = planes.pad;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = planes.Row(c, y);
    std::memset(row - pad, row[0], static_cast<std::size_t>(pad));
    std::memset(row + w, row[w - 1], static_cast<std::size_t>(pad));
  }
  const std::size_t full = static_cast<std::size_t>(planes.stride);
  for (int i = 1; i <= pad; ++i) {
    std::memcpy(planes.Row(c, -i) - pad, planes.Row(c, 0) - pad, full);
    std::memcpy(planes.Row(c, h - 1 + i) - pad, planes.Row(c, h - 1) - pad, full);
  }
}

#if VANTOR_HAS_SSE2
// Eight pixels' channels (four from each of a and b) as 16-bit lanes, whatever the unused byte holds.
inline void ChannelsOf(__m128i a, __m128i b, __m128i& r, __m128i& g, __m128i& bl) {
  const __m128i byte = _mm_set1_epi32(0xFF);
  r = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, 16), byte), _mm_and_si128(_mm_srli_epi32(b, 16), byte));
  g = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, 8), byte), _mm_and_si128(_mm_srli_epi32(b, 8), byte));
  bl = _mm_packs_epi32(_mm_and_si128(a, byte), _mm_and_si128(b, byte));
}

inline __m128i Load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store16(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Sixteen pixels into their three planes; returns how many of width it did (a multiple of 16).
int SplitColorRowSse2(const std::uint32_t* in, int width, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b) {
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    __m128i r0, g0, b0, r1, g1, b1;
    ChannelsOf(Load4(in + x), Load4(in + x + 4), r0, g0, b0);
    ChannelsOf(Load4(in + x + 8), Load4(in + x + 12), r1, g1, b1);
    Store16(r + x, _mm_packus_epi16(r0, r1));
    Store16(g + x, _mm_packus_epi16(g0, g1));
    Store16(b + x, _mm_packus_epi16(b0, b1));
  }
  return x;
}

// Eight luminances as 16-bit lanes: the weighted sum stays below 65536, so 16-bit products that
// wrap past 32767 still add up exactly when read unsigned.
inline __m128i LuminanceOf8(__m128i a, __m128i b) {
  __m128i r, g, bl;
  ChannelsOf(a, b, r, g, bl);
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(77)),
                                                  _mm_mullo_epi16(g, _mm_set1_epi16(150))),
                                    _mm_add_epi16(_mm_mullo_epi16(bl, _mm_set1_epi16(29)), _mm_set1_epi16(128)));
  return _mm_srli_epi16(sum, 8);
}

int SplitLuminanceRowSse2(const std::uint32_t* in, int width, std::uint8_t* l) {
  int x = 0;
  for (; x + 16 <= width; x += 16)
    Store16(l + x, _mm_packus_epi16(LuminanceOf8(Load4(in + x), Load4(in + x + 4)),
                                    LuminanceOf8(Load4(in + x + 8), Load4(in + x + 12))));
  return x;
}
#endif

// Where the rows' vector forms run: at any level but the plain one, which stays the reference.
bool VectorRows() {
#if VANTOR_HAS_SSE2
  return LibraryVectorLevel() != platform::SimdLevel::None;
#else
  return false;
#endif
}

}  // namespace

PaddedPlanes SplitColorPlanes(const GpxImage& src, FilterExtent extent, int pad,
                              ScratchBuffer<std::uint8_t>& storage) {
  PaddedPlanes planes = Layout(extent, pad, 3, storage);
  [[maybe_unused]] const bool vector = VectorRows();
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* in = RowOf(src, y);
    std::uint8_t* r = planes.Row(0, y);
    std::uint8_t* g = planes.Row(1, y);
    std::uint8_t* b = planes.Row(2, y);
    int x = 0;
#if VANTOR_HAS_SSE2
    if (vector) x = SplitColorRowSse2(in, extent.width, r, g, b);
#endif
    for (; x < extent.width; ++x) {
      r[x] = static_cast<std::uint8_t>(in[x] >> 16);
      g[x] = static_cast<std::uint8_t>(in[x] >> 8);
      b[x] = static_cast<std::uint8_t>(in[x]);
    }
  }
  for (int c = 0; c < 3; ++c) RepeatBorders(planes, c);
  return planes;
}

PaddedPlanes SplitLuminancePlane(const GpxImage& src, FilterExtent extent, int pad,
                                 ScratchBuffer<std::uint8_t>& storage) {
  PaddedPlanes planes = Layout(extent, pad, 1, storage);
  [[maybe_unused]] const bool vector = VectorRows();
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* in = RowOf(src, y);
    std::uint8_t* l = planes.Row(0, y);
    int x = 0;
#if VANTOR_HAS_SSE2
    if (vector) x = SplitLuminanceRowSse2(in, extent.width, l);
#endif
    for (; x < extent.width; ++x) l[x] = static_cast<std::uint8_t>(LuminanceOf(in[x]));
  }
  RepeatBorders(planes, 0);
  return planes;
}

}  // namespace vantor::gpx
