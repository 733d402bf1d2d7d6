// The endings are ASCII and every byte of a multi-byte UTF-8 character is at least 0x80, so the
// last bytes of a name match exactly when its last characters do; only ASCII letters upper-case
// into the ASCII endings.
#include "catalogue/picture_kind.h"

namespace vantor::catalogue {
namespace {

bool EndsWithUpperCased(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    char c = tail[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != ending[i]) return false;
  }
  return true;
}

}  // namespace

bool IsAcceptedPicture(std::string_view name, const ImageKinds& kinds) {
  // Every ending closes with P, F or G (either case); most names are ruled out by that alone.
  if (name.empty()) return false;
  const char last = static_cast<char>(name.back() & ~0x20);
  if (last != 'P' && last != 'F' && last != 'G') return false;
  return (kinds[0] == 1 && EndsWithUpperCased(name, "BMP")) || (kinds[1] == 1 && EndsWithUpperCased(name, "GIF")) ||
         (kinds[2] == 1 && (EndsWithUpperCased(name, "JPG") || EndsWithUpperCased(name, "JPEG"))) ||
         (kinds[3] == 1 && EndsWithUpperCased(name, "WMF"));
}

}  // namespace vantor::catalogue
