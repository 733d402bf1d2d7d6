// How a value's text becomes a 16- or 32-bit field, the track box's rule, and how numbers are written.
#include "settings/setting_number.h"

#include <gtest/gtest.h>

namespace vantor::settings {
namespace {

// Checks how text turns into numbers and back. A 16-bit setting is rounded down, while a 32-bit
// setting and the track box go to the nearest number, ties to even. For settings, empty text gives
// the default, and text that is no number or out of range leaves the field alone; the track box
// turns empty and other text into 0 and ignores only numbers too large.
struct NumberCase {
  std::string text;
  std::int16_t expected;  // starting from 0, default 15
};

TEST(ApplyInt16Setting, ConversionRules) {
  // The range is checked after rounding down: 32767.99 becomes 32767 and fits, while -32768.5
  // becomes -32769 and is refused.
  const std::vector<NumberCase> cases = {
      {"", 15},         {"7.9", 7},      {"-0.5", -1},     {" 1", 1},          {"  42  ", 42},
      {"32767", 32767}, {"32768", 0},    {"-32768", -32768}, {"-32768.5", 0},  {"32767.99", 32767},
      {"abc", 0},       {"1x", 0},       {"0x10", 0},      {"1e2", 100},       {"+3", 3},
      {".5", 0},        {"5.", 5},       {"1e999", 0},     {"nan", 0},         {"inf", 0},
      {"-", 0},         {"1 2", 0},      {"\t9\t", 9},     {"1e", 0},          {"--1", 0}};
  for (const auto& c : cases) {
    // Because the field starts at 0, an expected 0 can also mean "left alone"; the test that
    // starts from 9 tells the two apart.
    std::int16_t field = 0;
    ApplyInt16Setting(c.text, 15, field);
    EXPECT_EQ(field, c.expected) << "'" << c.text << "'";
  }
}

TEST(ApplyInt16Setting, ANonNumberLeavesTheFieldAsItWas) {
  std::int16_t field = 9;
  ApplyInt16Setting("x", 1, field);
  EXPECT_EQ(field, 9);
}

TEST(ApplyInt32Setting, RoundsToNearestTiesToEven) {
  // The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"16777215", 16777215}, {" 255 ", 255}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.6", 3},
      {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", -2147483647 - 1}, {"", 0}, {"red", 0}};
  for (const auto& [text, expected] : cases) {
    std::int32_t field = 0;
    ApplyInt32Setting(text, 0, field);
    EXPECT_EQ(field, expected) << "'" << text << "'";
  }
}

TEST(ApplyTrackBoxText, NumberNearestOtherTextZeroTooLargeUnchanged) {
  const std::vector<std::pair<std::string, std::int16_t>> cases = {
      {"3", 3}, {"2.5", 2}, {"3.5", 4}, {"", 0}, {"two", 0}, {"99999", 5}, {"-1", -1}};
  for (const auto& [text, expected] : cases) {
    // Starting from 5 separates "99999", which changes nothing, from "two", which sets 0.
    std::int16_t repeat = 5;
    ApplyTrackBoxText(text, repeat);
    EXPECT_EQ(repeat, expected) << "'" << text << "'";
  }
}

TEST(FormatSettingNumber, BlankWhereTheSignWouldBe) {
  EXPECT_EQ(FormatSettingNumber(1), " 1");
  EXPECT_EQ(FormatSettingNumber(0), " 0");
  EXPECT_EQ(FormatSettingNumber(16777215), " 16777215");
  EXPECT_EQ(FormatSettingNumber(-3), "-3");
  EXPECT_EQ(FormatSwitchNumber(1), "1");
  EXPECT_EQ(FormatSwitchNumber(-1), "-1");
}

}  // namespace
}  // namespace vantor::settings
