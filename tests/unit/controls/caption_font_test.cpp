// The caption font's text form in the saved properties and the choice of a Japanese face.
#include "controls/caption_font.h"

#include <gtest/gtest.h>

#include <set>

namespace vantor::controls {
namespace {

// Sends fonts through FontToText and back through FontFromText, requires nullopt for malformed
// texts, and picks a face with a caller-supplied test of which faces exist.
TEST(CaptionFontTest, TextFormRoundTrips) {
  // The bar in "A|B" is also the field separator, so the text can only be read back if the six
  // fields after the name are told apart from it.
  const CaptionFont fonts[] = {CaptionFont{}, {"A|B", 12, 0, true, true, false, true}, {"IPAPGothic", 10.5, 128}};
  for (const CaptionFont& f : fonts) EXPECT_EQ(FontFromText(FontToText(f)), f) << FontToText(f);
  EXPECT_EQ(FontToText(CaptionFont{}), "ＭＳ Ｐゴシック|9.75|128|0|0|0|0");
}

TEST(CaptionFontTest, TextsNotInTheFormGiveNothing) {
  for (const char* text : {"", "Arial", "Arial|9|128|0|0|0", "|9|128|0|0|0|0", "Arial|0|128|0|0|0|0",
                           "Arial|-9|128|0|0|0|0", "Arial|9,5|128|0|0|0|0", "Arial|9|999|0|0|0|0",
                           "Arial|9|128|2|0|0|0", "Arial|9.|128|0|0|0|0", "Arial|9|128|0|0|0|0x"})
    EXPECT_EQ(FontFromText(text), std::nullopt) << text;
}

TEST(CaptionFontTest, MissingFaceFallsBackToAJapaneseFaceThatExists) {
  const std::set<std::string> installed = {"Meiryo UI", "IPAPGothic"};
  auto exists = [&installed](const std::string& f) { return installed.count(f) > 0; };
  // Both installed faces would do; Meiryo UI has to win over IPAPGothic.
  EXPECT_EQ(ChooseCaptionFace("ＭＳ Ｐゴシック", exists), "Meiryo UI");
  EXPECT_EQ(ChooseCaptionFace("IPAPGothic", exists), "IPAPGothic");
  EXPECT_EQ(ChooseCaptionFace("ＭＳ Ｐゴシック", [](const std::string&) { return false; }), "ＭＳ Ｐゴシック");
}

}  // namespace
}  // namespace vantor::controls
