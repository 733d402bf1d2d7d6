// What the last walk found, kept in a file so that the next show can start at once instead of
// walking first. The file names the folder and the picture kinds it was walked for, holds the
// sorted paths as one text and ends in a checksum. Reading trusts nothing: a file of another
// version, folder or kinds, a damaged one, or one naming a path outside the folder, counts as
// no file, and the caller walks again.
#pragma once

#include <string>

#include "catalogue/picture_kind.h"
#include "catalogue/picture_list.h"
#include "platform/file_system.h"

namespace vantor::catalogue {

// Writes `pictures` as the list of `folder` walked for `kinds` to `path`, atomically (the old
// file stays whole when anything fails). Never holds a second copy of the paths.
bool WriteKeptPictureList(platform::FileSystem& files, const std::string& path, const std::string& folder,
                          const AcceptedKinds& kinds, const PictureList& pictures);

// Fills `pictures` from the file at `path` when it is a sound list of `folder` and `kinds` with at
// least one picture; otherwise false, with `pictures` left as it was. The paths' text becomes the
// list's own (the file is read once, and not copied).
bool ReadKeptPictureList(platform::FileSystem& files, const std::string& path, const std::string& folder,
                         const AcceptedKinds& kinds, PictureList& pictures);

// The checksum line that closes a list file whose bytes before it are `body`.
std::string KeptListTrailer(std::string_view body);

}  // namespace vantor::catalogue
