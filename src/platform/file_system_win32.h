// The Windows file system behind the FileSystem interface (wide API calls, UTF-8 paths), and the
// per-user application-data folder.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace vantor::platform {

FileSystem& WindowsFileSystem();
// The roaming application-data folder (UTF-8, no closing backslash); empty when unknown.
std::string RoamingAppDataFolder();

}  // namespace vantor::platform
