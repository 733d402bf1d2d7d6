// Sorting the picture list: ascending by 16-bit character codes (UTF-16 code units), so the order
// is case-sensitive, "B" before "a", and a text sorts before the longer texts it begins.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/picture_list.h"

namespace vantor::catalogue {

// Sorts ImageFiles(1..ImageCount) in place, in O(n log n). The paths are UTF-8: they compare like
// bytes, except that characters above U+FFFF (surrogate pairs, 0xD800..) sort below U+E000..U+FFFF.
void SortImageFiles(PictureList& pictures);

// Puts the path at ImageFiles(1 + from[k]) at ImageFiles(1 + k), for each k of a permutation of
// 0..from.size()-1 (which it uses up).
void PutInOrder(PictureList& pictures, std::vector<std::uint32_t>& from);

}  // namespace vantor::catalogue
