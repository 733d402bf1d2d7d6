// A procedural, photo-like test picture for looking at the effects and timing them: sky
// gradient, sun, clouds, hills, a house, trees and grass with fine detail. Deterministic.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor::tools {

// width x height pixels, 0x00RRGGBB, top row first, stride = width.
std::vector<std::uint32_t> DrawTestPicture(int width, int height);

}  // namespace vantor::tools
