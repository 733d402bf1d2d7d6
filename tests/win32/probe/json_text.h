// A JSON string literal from UTF-8 text: quotes, backslashes and control characters escaped;
// other bytes (UTF-8 multi-byte sequences included) pass through unchanged.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vantor::probe {

inline std::string JsonString(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace vantor::probe
