// Sorting the picture list: ascending by 16-bit character codes (UTF-16 code units), so the order
// is case-sensitive, "B" before "a", and a text sorts before the longer texts it begins.
#pragma once

#include "catalogue/picture_list.h"

namespace vantor::catalogue {

// Sorts ImageFiles(1..ImageCount) in place, in O(n log n). The paths are UTF-8: they compare like
// bytes, except that characters above U+FFFF (surrogate pairs, 0xD800..) sort below U+E000..U+FFFF.
void SortImageFiles(PictureList& pictures);

}  // namespace vantor::catalogue
