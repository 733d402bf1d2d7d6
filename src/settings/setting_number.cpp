// The number rules of the settings file; numbers are parsed with from_chars, so the locale never matters.
#include "settings/setting_number.h"

#include <charconv>
#include <cmath>

#include "units/rounding.h"

namespace vantor::settings {
namespace {

// Checks a text against a strict decimal grammar, converts it to a double and narrows that to a
// setting's integer type; the Format functions go the other way. The Apply functions share
// ParseDecimalNumber and differ in their rounding and in what empty or non-numeric text does. The
// 16-bit ones test the range after rounding and before the cast, because casting a double that
// does not fit is undefined.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// True when the whole of `s` is [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
bool IsDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
  // fail.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> ParseDecimalNumber(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars alone would take "inf" and would stop after the 12 of "12px". Passing this test
  // also means the text is not empty, which front() below needs.
  if (!IsDecimalNumber(text)) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1e999" fits the grammar but not a double, and is turned away here.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void ApplyInt16Setting(std::string_view text, std::int16_t defaultValue, std::int16_t& field) {
  // Only a truly empty text gives the default; a text of blanks counts as not a number and leaves
  // the field alone.
  if (text.empty()) {
    field = defaultValue;
    return;
  }
  const auto number = ParseDecimalNumber(text);
  if (!number) return;
  // -2.5 becomes -3 and 2.9 becomes 2; 32767.5 still fits as 32767, while 32768 changes nothing.
  const double down = std::floor(*number);
  if (down >= -32768.0 && down <= 32767.0) field = static_cast<std::int16_t>(down);
}

void ApplyInt32Setting(std::string_view text, std::int32_t defaultValue, std::int32_t& field) {
  if (text.empty()) {
    field = defaultValue;
    return;
  }
  const auto number = ParseDecimalNumber(text);
  if (!number) return;
  if (const auto nearest = units::RoundHalfEvenToInt32(*number)) field = *nearest;
}

void ApplyTrackBoxText(std::string_view text, std::int16_t& bgmRepeat) {
  const auto number = ParseDecimalNumber(text);
  // An emptied box lands here too, so it means 0 rather than the earlier track.
  if (!number) {
    bgmRepeat = 0;
    return;
  }
  const double nearest = units::RoundHalfEven(*number);
  if (nearest >= -32768.0 && nearest <= 32767.0) bgmRepeat = static_cast<std::int16_t>(nearest);
}

std::string FormatSettingNumber(std::int32_t value) {
  std::string text = value < 0 ? std::string() : std::string(" ");
  return text.append(std::to_string(value));
}

std::string FormatSwitchNumber(std::int32_t value) { return std::to_string(value); }

}  // namespace vantor::settings
