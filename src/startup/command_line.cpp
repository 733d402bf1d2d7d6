/*
 * Works on a command line in two stages: ArgumentsOfCommandLine cuts off the program path, then
 * RunModeOf and ParentWindowOf pick the mode and the pane handle out of the rest by character
 * position. Both find their place through OffsetOfCharacter, which steps over whole UTF-8
 * sequences, so a multi-byte character counts once. Text that is too short gives an empty mode or
 * a handle of 0.
 */
#include "startup/command_line.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "units/rounding.h"

namespace vantor::startup {
namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  // Leads from 0xF8 up also get here, since the test above stops at 0xF7, and count as stray
  // single bytes.
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Byte offset of the n-th (0-based) code point, or npos.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (pos >= text.size()) return std::string_view::npos;
    pos += SequenceLength(static_cast<unsigned char>(text[pos]));
  }
  // A sequence cut short at the end of the text can carry pos past the size, so equality alone
  // would not be enough.
  return pos < text.size() ? pos : std::string_view::npos;
}

}  // namespace

std::string ArgumentsOfCommandLine(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  if (pos < line.size() && line[pos] == '"') {
    const std::size_t close = line.find('"', pos + 1);
    // Without a closing quote the whole line counts as the path and the result is empty.
    pos = close == std::string_view::npos ? line.size() : close + 1;
  }
  while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  return std::string(line.substr(pos));
}

std::string RunModeOf(std::string_view arguments) {
  const std::size_t start = OffsetOfCharacter(arguments, 1);
  if (start == std::string_view::npos) return {};
  const std::size_t len = SequenceLength(static_cast<unsigned char>(arguments[start]));
  std::string mode(arguments.substr(start, len));
  // Only a single-byte mode is upper-cased: "/s" gives "S", while a multi-byte character stays as
  // it is.
  if (mode.size() == 1) mode[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0])));
  return mode;
}

// A lone "/" is not empty yet has no mode, so it gives false.
bool IsSaverCommandLine(std::string_view arguments) { return arguments.empty() || RunModeOf(arguments) == "S"; }

std::int32_t ParentWindowOf(std::string_view arguments) {
  const std::size_t start = OffsetOfCharacter(arguments, 3);
  if (start == std::string_view::npos) return 0;
  std::string_view text = arguments.substr(start);
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  // The longest prefix that reads as a decimal number: sign, digits, fraction, exponent.
  std::string number;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number += text[pos++];
  bool digits = false;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    number += text[pos++];
    digits = true;
  }
  if (pos < text.size() && text[pos] == '.') {
    number += text[pos++];
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      number += text[pos++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    // The exponent is held apart until a digit follows, so "12e" still reads as 12.
    std::string exponent = "e";
    std::size_t p = pos + 1;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) exponent += text[p++];
    if (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
      while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) exponent += text[p++];
      number += exponent;
    }
  }
  const double value = units::RoundHalfEven(std::strtod(number.c_str(), nullptr));
  // Written as a negated range test so that NaN, which fails both comparisons, gives 0 too.
  if (!(value >= -2147483648.0 && value <= 4294967295.0)) return 0;
  // The detour through 64 bits is needed because converting a double above 2147483647 straight to
  // int32 is undefined; 4294967295 ends up as -1.
  const auto wide = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

}  // namespace vantor::startup
