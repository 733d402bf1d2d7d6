// Joining and splitting Windows paths as text. A drive's root keeps its backslash: "C:" alone
// names the drive's current folder, not its root.
#pragma once

#include <string>
#include <string_view>

namespace vantor::platform {

// `folder` and `name` with exactly one backslash between them: C:\ and a.ini give C:\a.ini.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder of a program's own file: C:\Tools\vantor.scr gives C:\Tools, and C:\vantor.scr gives
// the root C:\ (not the drive's current folder); a name without any folder gives the empty text.
std::string FolderOfProgramFile(std::string_view programPath);

}  // namespace vantor::platform
