// The picture walk over a folder tree: ScanImages for the program's list, ScanFolderForList for
// the settings window's own list. A folder is entered at most once per walk, by its identity, so a
// junction or link that leads back up the tree (or twice to one folder) is not walked again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/picture_kind.h"
#include "catalogue/picture_list.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"

namespace vantor::catalogue {

struct WalkServices {
  platform::FileSystem& files;
  platform::EventPump& events;  // pumped after each file's path, each accepted file and each entry
};

// Does nothing for an empty folder text. Otherwise refills `pictures` with the accepted files of
// `folder` + "\" and of every folder below it and, when the walk completed with more than one
// picture, sorts them. Only running out of memory or of the list's room ends the walk early: the
// pictures found until then stay as listed.
void ScanImages(const std::string& folder, const AcceptedKinds& kinds, const WalkServices& services, PictureList& pictures);

// The settings window's twin: stores each path at index `folderFileCount` of `folderFiles` (what
// the list held from there on goes), then counts it and calls `showCount` with the new count.
// Never sorts. The caller zeroes the count.
bool ScanFolderForList(const std::string& folder, const AcceptedKinds& kinds, const WalkServices& services,
                       PackedPaths& folderFiles, std::int32_t& folderFileCount,
                       const std::function<void(int)>& showCount);

}  // namespace vantor::catalogue
