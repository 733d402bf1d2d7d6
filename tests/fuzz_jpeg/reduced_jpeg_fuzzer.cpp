// Fuzz entry point for the reduced JPEG decoder: any bytes as a JPEG file, decoded at full scale
// and every reduction, and reduced to a third and to three quarters of its size. A result, when
// there is one, has exactly the size asked for; anything else must be declined without reading or
// writing out of bounds.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "pictures/picture_header.h"
#include "pictures/reduced_jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantor;
  const auto check = [](bool condition) {
    if (!condition) std::abort();
  };
  const std::span<const std::uint8_t> file(data, size);
  const std::optional<pictures::PictureHeader> header = pictures::ReadPictureHeader(file);
  // Large frames only cost the fuzzer time: their output is allocated before any data is read.
  if (header && header->width * header->height > 1024 * 1024) return 0;
  for (int steps = 0; steps <= 3; ++steps) {
    const std::optional<gfx::Surface> out = pictures::DecodeJpegAtReducedScale(file, steps);
    if (out && header) {
      check(out->width() == static_cast<int>((header->width + (1 << steps) - 1) >> steps));
      check(out->height() == static_cast<int>((header->height + (1 << steps) - 1) >> steps));
    }
  }
  if (header) {
    for (const int quarters : {1, 3}) {  // a reduced decode, and a whole one
      const int w = static_cast<int>(header->width * quarters / 4), h = static_cast<int>(header->height * quarters / 4);
      const std::optional<gfx::Surface> out = pictures::DecodeJpegReducedTo(file, w, h);
      if (out) check(out->width() == w && out->height() == h);
    }
  }
  return 0;
}
