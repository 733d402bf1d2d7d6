// An initialisation file kept as its bytes, so that keys can be read or set while every line the
// program does not own stays byte for byte as it was. Works on the file's own bytes (Shift_JIS):
// names are matched character by character, ASCII letters without regard to case. Reading many
// keys, or setting them, is one pass over the bytes, so a huge file costs time in proportion to
// its size and memory only for its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::settings {

class ProfileDocument {
 public:
  ProfileDocument() = default;
  explicit ProfileDocument(std::string bytes) : bytes_(std::move(bytes)) {}

  // The value of the first `key` in the first section named `section`, as the profile functions
  // return it: blanks around it removed, one pair of enclosing quotes removed, cut at a NUL byte.
  // Nothing when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Get for each of `keys`, in one pass.
  std::vector<std::optional<std::string>> GetAll(std::string_view section, const std::vector<std::string>& keys) const;

  // For each key in turn (the keys are distinct), in one pass: replaces the line of that key
  // (keeping its line end), or adds key=value after the section's last non-blank line, or adds
  // the section at the end of the file. New lines end in CR LF.
  void SetAll(std::string_view section, const std::vector<std::pair<std::string, std::string>>& values);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace vantor::settings
