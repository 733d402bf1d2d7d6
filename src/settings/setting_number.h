// The number rules of the settings file: how a value's text becomes a field and how a field is
// written. A text is a number when, blanks around it aside, it is a plain decimal number (sign,
// digits, fraction, exponent); anything else, and anything too large for a double, is not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::settings {

std::optional<double> ParseDecimalNumber(std::string_view text);

// A 16-bit field: empty text gives `defaultValue`; a number is rounded down towards minus
// infinity; a text that is not a number, or a result outside 16 bits, leaves `field` unchanged.
void ApplyInt16Setting(std::string_view text, std::int16_t defaultValue, std::int16_t& field);
// The 32-bit colour: as above, but rounded to the nearest integer (ties to even).
void ApplyInt32Setting(std::string_view text, std::int32_t defaultValue, std::int32_t& field);
// The track box's text into `BgmRepeat`: a number gives its nearest integer (ties to even), any
// other text 0, and a number outside 16 bits leaves the field unchanged.
void ApplyTrackBoxText(std::string_view text, std::int16_t& bgmRepeat);

// " 15", " 0", "-3": one blank where a negative number has its sign.
std::string FormatSettingNumber(std::int32_t value);
// "1", "-3": the effect switches are written without the blank.
std::string FormatSwitchNumber(std::int32_t value);

}  // namespace vantor::settings
