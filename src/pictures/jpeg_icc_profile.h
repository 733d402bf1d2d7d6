// The ICC colour profile a JPEG carries in APP2 segments marked "ICC_PROFILE": one chunk each, up
// to 255 of them, numbered from 1 with the count beside each number.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vantor::pictures {

// The chunks joined in their numbers' order; empty when the file carries none, or when they do
// not make a whole (a number missing, given twice or beyond the count, counts that differ).
std::vector<std::uint8_t> JpegIccProfile(std::span<const std::uint8_t> file);

}  // namespace vantor::pictures
