// Readable, stable names for the cases of parameterised tests (gtest allows letters, digits and
// '_' only): a case's words keep their letters and digits, any other run becomes one '_', and a
// run of non-ASCII bytes reads "nonascii"; an empty text is "empty".
#pragma once

#include <string>
#include <string_view>

namespace vantor::testing_names {

inline std::string CaseName(std::string_view words) {
  std::string name;
  bool gap = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(words[i]);
    const bool ascii = ch < 0x80;
    if (ascii && ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) {
      if (gap && !name.empty()) name += '_';
      gap = false;
      name += static_cast<char>(ch);
    } else if (!ascii) {
      if (!name.empty()) name += '_';
      name += "nonascii";
      while (i + 1 < words.size() && static_cast<unsigned char>(words[i + 1]) >= 0x80) ++i;
      gap = true;
    } else {
      gap = true;
    }
  }
  return name.empty() ? "empty" : name;
}

// A signed number as a name part: -50 reads "minus50".
inline std::string NumberName(long long n) {
  return n < 0 ? "minus" + std::to_string(-static_cast<unsigned long long>(n)) : std::to_string(n);
}

}  // namespace vantor::testing_names
