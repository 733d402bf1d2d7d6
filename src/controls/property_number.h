// A number kept in the button's or the font's properties: the whole text is digits (and a sign
// where T has one), read without the locale; anything else is no number.
#pragma once

#include <charconv>
#include <optional>
#include <string>

namespace vantor::controls {

template <typename T>
std::optional<T> ParsePropertyNumber(const std::string& s) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace vantor::controls
