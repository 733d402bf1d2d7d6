// Sorting the picture list: ascending by 16-bit character codes (UTF-16 code units), so the order
// is case-sensitive, "B" before "a", and a text sorts before the longer texts it begins.
#pragma once

#include <string_view>

#include "catalogue/picture_list.h"

namespace vantor::catalogue {

// Compares UTF-8 texts as their UTF-16 forms compare: like bytes, except that characters above
// U+FFFF (surrogate pairs, 0xD800..) sort below U+E000..U+FFFF.
bool Utf16Less(std::string_view a, std::string_view b);

// Sorts ImageFiles(1..ImageCount) in place, in O(n log n).
void SortImageFiles(PictureList& pictures);

}  // namespace vantor::catalogue
