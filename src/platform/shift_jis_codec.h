// Shift_JIS (code page 932) <-> UTF-8, strict both ways: text that does not convert exactly
// (an invalid byte sequence, a character code page 932 lacks) is refused, never guessed at.
#pragma once

#include <string>
#include <string_view>

namespace vantor::platform {

class ShiftJisCodec {
 public:
  virtual ~ShiftJisCodec() = default;
  virtual bool ToUtf8(std::string_view shiftJis, std::string& utf8) = 0;
  virtual bool FromUtf8(std::string_view utf8, std::string& shiftJis) = 0;
};

// The platform's converter: iconv natively, the system's code page 932 tables on Windows.
ShiftJisCodec& TheShiftJisCodec();

// Bytes that the Shift_JIS character starting with `lead` occupies: 2 for a lead byte of a
// double-byte character, otherwise 1 (ASCII, half-width katakana, and stray bytes).
constexpr int ShiftJisCharLength(unsigned char lead) {
  return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

}  // namespace vantor::platform
