// An initialisation file held as its raw lines, so that a key can be read or set while every line
// the program does not own stays byte for byte as it was. Works on the file's own bytes
// (Shift_JIS): names are matched character by character, ASCII letters without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::settings {

class ProfileDocument {
 public:
  ProfileDocument() = default;
  explicit ProfileDocument(std::string_view bytes);

  // The value of the first `key` in the first section named `section`, as the profile functions
  // return it: blanks around it removed, one pair of enclosing quotes removed, cut at a NUL byte.
  // Nothing when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Replaces the line of that key (keeping its line end), or adds key=value after the section's
  // last key line, or adds the section at the end of the file. New lines end in CR LF.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Bytes() const;

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r" or "" (the last line of a file without a final line end)
    Kind kind = Kind::Other;
    std::size_t nameBegin = 0;  // the section's or the key's name within `text`
    std::size_t nameLength = 0;
  };
  static Line MakeLine(std::string text, std::string end);
  struct Range {
    std::size_t header;  // index of the section's header line
    std::size_t end;     // one past its last line
  };

  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

  std::vector<Line> lines_;
};

}  // namespace vantor::settings
