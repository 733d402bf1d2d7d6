// The "\\?\" form of long paths; "\" and "/" never occur inside a UTF-8 character.
#include "platform/system_path.h"

#include "platform/path_text.h"

namespace vantor::platform {

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // continuation bytes add nothing
    units += byte >= 0xF0 ? 2 : 1;        // characters beyond the BMP take a surrogate pair
  }
  return units;
}

std::string SystemPath(std::string_view path, std::size_t limit) {
  if (Utf16Length(path) < limit || path.starts_with("\\\\?\\")) return std::string(path);
  const bool unc = path.starts_with("\\\\") || path.starts_with("//");
  std::string folded = unc ? "\\\\?\\UNC\\" : "\\\\?\\";
  const std::size_t start = folded.size();
  for (std::size_t i = unc ? 2 : 0; i < path.size(); ++i) {
    const char c = path[i] == '/' ? '\\' : path[i];
    if (c == '\\' && folded.size() > start && folded.back() == '\\') continue;
    folded += c;
  }
  return folded;
}

std::string FolderListingPattern(std::string_view folder) { return SystemPath(JoinPath(folder, "*")); }

}  // namespace vantor::platform
