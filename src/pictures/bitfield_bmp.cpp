// The bit-field bitmap decoder; see bitfield_bmp.h. Every read is bounded by the file.
#include "pictures/bitfield_bmp.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

#include "gfx/area_reducer.h"
#include "pictures/picture_header.h"

namespace vantor::pictures {
namespace {

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// One channel: where its bits lie and how a value of them widens to 8 bits.
struct Channel {
  int shift = 0;
  std::uint32_t max = 0;  // the mask shifted down; 0: the channel is absent (reads 0)
  std::uint8_t Of(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint32_t v = (pixel >> shift) & max;
    return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
  }
};

std::optional<Channel> ChannelOf(std::uint32_t mask) {
  if (mask == 0) return Channel{};
  const int shift = std::countr_zero(mask);
  const std::uint32_t run = mask >> shift;
  if ((run & (run + 1)) != 0 || run > 0xFFFF) return std::nullopt;  // holes, or past 16 bits
  return Channel{shift, run};
}

}  // namespace

std::optional<gfx::Surface> DecodeBitfieldBmp(std::span<const std::uint8_t> file, int width, int height,
                                              gfx::Surface* into) {
  if (file.size() < 14 + 40 + 12 || file[0] != 'B' || file[1] != 'M') return std::nullopt;  // to the masks' end
  const std::uint32_t infoSize = Le32(file, 14);
  // The Windows headers (40, the 52- and 56-byte ones, V4, V5): the masks follow the first 40
  // bytes in each. A 64-byte OS/2 header gives the same compression number another meaning.
  if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) return std::nullopt;
  const std::int64_t w = static_cast<std::int32_t>(Le32(file, 18));
  const std::int64_t rawHeight = static_cast<std::int32_t>(Le32(file, 22));
  const std::uint32_t bits = Le16(file, 28), compression = Le32(file, 30);
  if ((compression != 3 && compression != 6) || (bits != 16 && bits != 32)) return std::nullopt;
  const std::int64_t h = std::llabs(rawHeight);
  if (!DecodableSize(w, h) || width < 1 || height < 1 || width > w || height > h)
    return std::nullopt;
  std::array<Channel, 3> channels;  // red, green, blue
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<Channel> c = ChannelOf(Le32(file, 14 + 40 + 4 * i));
    if (!c) return std::nullopt;
    channels[i] = *c;
  }
  const std::size_t stride = static_cast<std::size_t>((w * bits + 31) / 32 * 4);
  const std::size_t offset = Le32(file, 10);
  if (offset > file.size() || (file.size() - offset) / stride < static_cast<std::size_t>(h)) return std::nullopt;

  const int sw = static_cast<int>(w), sh = static_cast<int>(h);
  gfx::Surface out = gfx::WrapIfSized(into, width, height);
  gfx::AreaReducer reducer(sw, sh, width, height, 0, height,
                           gfx::Surface::Wrap(out.row(0), width, height, out.stride()));
  std::vector<gfx::Pixel> row(static_cast<std::size_t>(sw));
  for (int y = 0; y < sh; ++y) {
    const int stored = rawHeight < 0 ? y : sh - 1 - y;  // positive heights: the bottom row first
    const std::uint8_t* at = file.data() + offset + static_cast<std::size_t>(stored) * stride;
    for (int x = 0; x < sw; ++x) {
      const std::uint32_t p = bits == 32 ? Le32({at, 4}, 0) : Le16({at, 2}, 0);
      at += bits / 8;
      row[static_cast<std::size_t>(x)] = gfx::MakePixel(channels[0].Of(p), channels[1].Of(p), channels[2].Of(p));
    }
    reducer.AddRow(row.data());
  }
  if (!reducer.Complete()) return std::nullopt;
  return out;
}

}  // namespace vantor::pictures
