/*
 * Turns a caption font into one line of bar-separated fields and back, and picks a face name to
 * use. FontFromText reads the layout FontToText writes and yields either a complete font or
 * nothing. ChooseCaptionFace stands apart and relies on the caller's test for which faces exist.
 */
#include "controls/caption_font.h"

#include <cmath>
#include <sstream>

#include "controls/property_number.h"

namespace vantor::controls {
namespace {

// Accepts exactly the two texts a stream writes for a bool by default; anything else makes
// FontFromText refuse the whole font.
std::optional<bool> ParseFlag(const std::string& s) {
  if (s == "0") return false;
  if (s == "1") return true;
  return std::nullopt;
}

std::optional<double> ParseSize(const std::string& s) {
  // Always a '.' decimal point, whatever the locale: read the two parts as integers.
  const std::size_t dot = s.find('.');
  const auto whole = ParsePropertyNumber<int>(s.substr(0, dot));
  if (!whole || *whole < 0) return std::nullopt;
  double value = *whole;
  if (dot != std::string::npos) {
    const std::string fraction = s.substr(dot + 1);
    const auto digits = ParsePropertyNumber<int>(fraction);
    if (!digits || fraction.empty() || fraction.size() > 6 || *digits < 0) return std::nullopt;
    // The divisor comes from the length of the text: 9.75 is 9 + 75 / 100.
    value += *digits / std::pow(10.0, static_cast<double>(fraction.size()));
  }
  if (!(value > 0)) return std::nullopt;
  return value;
}

std::string SizeToText(double size) {
  // Hundredths are enough for point sizes (9.75); trailing zeros are dropped.
  const long long hundredths = std::llround(size * 100);
  std::string text = std::to_string(hundredths / 100);
  const long long rest = hundredths % 100;
  // 975 leaves 75 and gives 9.75; 1050 leaves 50 and gives 10.5. A rest of 5 still writes its
  // leading zero, as in 9.05.
  if (rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10) text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

}  // namespace

std::string FontToText(const CaptionFont& f) {
  std::ostringstream out;
  out << f.Name << '|' << SizeToText(f.Size) << '|' << f.Charset << '|' << f.Bold << '|' << f.Italic << '|'
      << f.Underline << '|' << f.Strikethrough;
  return out.str();
}

// The name is written unescaped and may itself contain bars, so fields are counted from the end:
// A|B|9.75|128|0|0|0|0 gives the name A|B.
std::optional<CaptionFont> FontFromText(const std::string& text) {
  constexpr std::size_t kNumberFields = 6;
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
    parts.push_back(text.substr(from, bar - from));
  parts.push_back(text.substr(from));
  // At least one part must remain for the name, which also keeps the pointer below inside the
  // vector.
  if (parts.size() < kNumberFields + 1) return std::nullopt;
  const std::string* fields = parts.data() + (parts.size() - kNumberFields);
  std::string name = parts[0];
  for (std::size_t i = 1; i + kNumberFields < parts.size(); ++i) name += "|" + parts[i];
  CaptionFont font;
  font.Name = name;
  const auto size = ParseSize(fields[0]);
  const auto charset = ParsePropertyNumber<int>(fields[1]);
  const auto bold = ParseFlag(fields[2]), italic = ParseFlag(fields[3]);
  const auto underline = ParseFlag(fields[4]), strike = ParseFlag(fields[5]);
  if (font.Name.empty() || !size || !charset || *charset < 0 || *charset > 255 || !bold || !italic || !underline ||
      !strike)
    return std::nullopt;
  font.Size = *size;
  font.Charset = *charset;
  font.Bold = *bold;
  font.Italic = *italic;
  font.Underline = *underline;
  font.Strikethrough = *strike;
  return font;
}

const std::vector<std::string>& JapaneseFallbackFaces() {
  static const std::vector<std::string> faces = {"ＭＳ Ｐゴシック", "MS PGothic",  "Yu Gothic UI",
                                                 "Meiryo UI",        "MS UI Gothic", "IPAPGothic",
                                                 "IPAexGothic",      "Noto Sans CJK JP"};
  return faces;
}

// The requested face wins, then the first listed fallback that exists. With none, the requested
// name comes back although the test refused it, so the result is no proof that the face exists.
std::string ChooseCaptionFace(const std::string& requested, const std::function<bool(const std::string&)>& exists) {
  if (exists(requested)) return requested;
  for (const std::string& face : JapaneseFallbackFaces())
    if (face != requested && exists(face)) return face;
  return requested;
}

}  // namespace vantor::controls
