// Which file names count as pictures: the last three (or four) characters, upper-cased, against
// the enabled kinds. No dot is needed before them, so "xjpg" is a JPEG picture.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vantor::catalogue {

// ImageKind(0..3): BMP, GIF, JPEG, WMF; a kind is on only when its value is exactly 1.
using ImageKinds = std::array<std::int16_t, 4>;

bool IsAcceptedPicture(std::string_view name, const ImageKinds& kinds);

}  // namespace vantor::catalogue
