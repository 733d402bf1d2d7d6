// UTF-8 byte order is code point order. UTF-16 differs only where a supplementary character
// (lead byte F0..F4) meets one of U+E000..U+FFFF (lead EE or EF): its surrogates sort first.
// The first differing byte of two valid UTF-8 texts sits at the same place in both, so remapping
// the lead bytes there is enough; ill-formed bytes just compare by value.
#include "catalogue/sort_image_files.h"

#include <algorithm>

namespace vantor::catalogue {
namespace {

// Byte order, except that F0..FF move between ED (U+D000..U+D7FF) and EE (U+E000..).
int Weight(unsigned char b) {
  if (b >= 0xF0) return 0xED * 32 + 1 + (b - 0xF0);
  return b * 32;
}

}  // namespace

bool Utf16Less(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  if (i == n) return a.size() < b.size();
  return Weight(static_cast<unsigned char>(a[i])) < Weight(static_cast<unsigned char>(b[i]));
}

void SortImageFiles(PictureList& pictures) {
  if (pictures.ImageCount < 2 || pictures.ImageFiles.size() <= static_cast<std::size_t>(pictures.ImageCount)) return;
  const auto first = pictures.ImageFiles.begin() + 1;
  std::sort(first, first + pictures.ImageCount,
            [](const std::string& x, const std::string& y) { return Utf16Less(x, y); });
}

}  // namespace vantor::catalogue
