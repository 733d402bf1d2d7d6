// The endings are ASCII letters and every byte of a multi-byte UTF-8 character is at least 0x80,
// so the last bytes of a name match exactly when its last characters do. Clearing bit 5 upper-cases
// 'a'..'z' and turns no other byte into 'A'..'Z', so it matches the endings case-blind and exactly.
#include "catalogue/picture_kind.h"

#include <cstdint>

namespace vantor::catalogue {
namespace {

constexpr std::uint32_t kCaseBit = 0x20;

// Three letters packed as the name's last three bytes are below.
constexpr std::uint32_t Ending(const char (&letters)[4]) {
  return (static_cast<std::uint32_t>(letters[0]) << 16) | (static_cast<std::uint32_t>(letters[1]) << 8) |
         static_cast<std::uint32_t>(letters[2]);
}

}  // namespace

bool IsAcceptedPicture(std::string_view name, const ImageKinds& kinds) {
  // Asked of every file a walk meets, so the last three bytes are compared as one number.
  if (name.size() < 3) return false;
  const auto* end = reinterpret_cast<const unsigned char*>(name.data() + name.size());
  constexpr std::uint32_t kUpper = ~(kCaseBit << 16 | kCaseBit << 8 | kCaseBit);
  const std::uint32_t last = ((std::uint32_t{end[-3]} << 16) | (std::uint32_t{end[-2]} << 8) | end[-1]) & kUpper;
  switch (last) {
    case Ending("BMP"): return kinds[0] == 1;
    case Ending("GIF"): return kinds[1] == 1;
    case Ending("JPG"): return kinds[2] == 1;
    case Ending("WMF"): return kinds[3] == 1;
    case Ending("PEG"): return kinds[2] == 1 && name.size() >= 4 && (end[-4] & ~kCaseBit) == std::uint32_t{'J'};
    default: return false;
  }
}

}  // namespace vantor::catalogue
