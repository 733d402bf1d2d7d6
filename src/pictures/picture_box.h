// The picture box's light grey: the show's picture before any has been loaded, and what the
// transparent parts of a decoded picture show, as they would on the picture box.
#pragma once

#include <cstdint>

namespace vantor::pictures {

inline constexpr std::uint32_t kPictureBoxGrey = 0x00C0C0C0;  // 0x00BBGGRR

}  // namespace vantor::pictures
