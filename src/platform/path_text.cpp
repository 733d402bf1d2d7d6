// JoinPath and FolderOfProgramFile; "\", "/" and ":" never occur inside a UTF-8 character.
#include "platform/path_text.h"

namespace vantor::platform {

// Both functions work on the text alone. An empty folder gets the backslash too, so a.ini becomes
// \a.ini.
std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (joined.empty() || joined.back() != '\\') joined += '\\';
  joined += name;
  return joined;
}

std::string FolderOfProgramFile(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of("\\/");
  if (slash == std::string_view::npos) return {};
  // In C:\a.scr the slash at 2 follows the colon, so three characters stay: C:\.
  const bool driveRoot = slash > 0 && programPath[slash - 1] == ':';
  return std::string(programPath.substr(0, driveRoot ? slash + 1 : slash));
}

}  // namespace vantor::platform
