// The small file-system probes of the settings code. Every failure is a plain false.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vantor::catalogue {

// True when `path` names an existing entry that a plain listing shows (files count too; hidden and
// system entries do not). A path ending in a backslash asks for the folder's contents, so there
// only a folder counts, a drive's root included. Wildcards are not patterns here: such a path is false.
bool FolderExists(platform::FileSystem& files, const std::string& path);
// True when the file opens for reading; one closing backslash is dropped first.
bool FileExists(platform::FileSystem& files, const std::string& path);
// The path up to its last ":" or "\", without a closing backslash: C:\Music\a.mp3 gives C:\Music,
// C:\a.mp3 gives C:, a.mp3 gives the empty text.
std::string FolderOfPath(std::string_view path);

}  // namespace vantor::catalogue
