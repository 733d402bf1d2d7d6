// The caption font of the Command button: a face, a size in points, a character set and styles;
// its text form for the saved properties, and the choice of a Japanese face that exists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantor::controls {

inline constexpr int kShiftJisCharset = 128;

struct CaptionFont {
  std::string Name = "ＭＳ Ｐゴシック";
  double Size = 9.75;  // points
  int Charset = kShiftJisCharset;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  friend bool operator==(const CaptionFont&, const CaptionFont&) = default;
};

// "Name|Size|Charset|Bold|Italic|Underline|Strikethrough", e.g. "ＭＳ Ｐゴシック|9.75|128|0|0|0|0".
// The name may itself hold '|': the fields are counted from the right.
std::string FontToText(const CaptionFont& font);
// Nothing when the text is not in that form (or the size is not a positive number).
std::optional<CaptionFont> FontFromText(const std::string& text);

// Japanese user-interface faces to try, in order, when the requested face is missing.
const std::vector<std::string>& JapaneseFallbackFaces();
// The requested face when it exists, else the first fallback that exists, else the requested
// face anyway (the system's font mapper then picks something of the character set).
std::string ChooseCaptionFace(const std::string& requested, const std::function<bool(const std::string&)>& exists);

}  // namespace vantor::controls
