// The native file system behind the FileSystem interface, for benchmarks and tests on real
// folders. Backslashes in paths are taken as separators; names beginning with "." count as hidden.
#pragma once

#include "platform/file_system.h"

namespace vantor::platform {

FileSystem& PosixFileSystem();

}  // namespace vantor::platform
