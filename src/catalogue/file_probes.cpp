// FolderExists, FileExists and FolderOfPath. The colon and backslash never occur inside a UTF-8 character.
#include "catalogue/file_probes.h"

namespace vantor::catalogue {

bool FolderExists(platform::FileSystem& files, const std::string& path) {
  if (path.empty() || path.find_first_of("*?") != std::string::npos) return false;
  const auto entry = files.ProbeEntry(path);
  if (!entry) return false;
  if (path.back() == '\\') return entry->isFolder;
  return !entry->hiddenOrSystem;
}

bool FileExists(platform::FileSystem& files, const std::string& path) {
  std::string file = path;
  if (!file.empty() && file.back() == '\\') file.pop_back();
  // Tested again after the trim, because a lone backslash is empty by now.
  if (file.empty()) return false;
  return files.CanOpenForReading(file);
}

std::string FolderOfPath(std::string_view path) {
  const std::size_t last = path.find_last_of(":\\");
  if (last == std::string_view::npos) return {};
  // The separator is kept at first so that a colon survives: C:a.mp3 gives C:, while a backslash
  // goes next.
  std::string folder(path.substr(0, last + 1));
  if (folder.back() == '\\') folder.pop_back();
  return folder;
}

}  // namespace vantor::catalogue
