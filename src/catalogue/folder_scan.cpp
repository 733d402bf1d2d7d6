// Each folder is listed on its own (the walk does not share one listing cursor), so returning
// from a subfolder needs no search for the entry where the walk left off. A folder that cannot be
// listed counts as empty.
#include "catalogue/folder_scan.h"

#include <set>

#include "catalogue/sort_image_files.h"

namespace vantor::catalogue {
namespace {

using StorePicture = std::function<bool(std::string&& path)>;  // false: the list is full

class FolderWalk {
 public:
  FolderWalk(const ImageKinds& kinds, const WalkServices& services, StorePicture store)
      : kinds_(kinds), services_(services), store_(std::move(store)) {}

  bool Walk(const std::string& folder) {
    if (const auto identity = services_.files.IdentityOfFolder(folder)) {
      if (!entered_.insert(*identity).second) return true;
    }
    std::vector<platform::DirectoryEntry> entries;
    services_.files.ListFolder(folder, entries);
    for (const platform::DirectoryEntry& entry : entries) {
      if (entry.hiddenOrSystem || entry.name == "." || entry.name == "..") continue;  // not listed
      if (entry.isFolder) {
        if (!Walk(folder + entry.name + "\\")) return false;
      } else {
        services_.events.ProcessPendingEvents();
        if (IsAcceptedPicture(entry.name, kinds_)) {
          if (!store_(folder + entry.name)) return false;
          services_.events.ProcessPendingEvents();
        }
      }
      services_.events.ProcessPendingEvents();
    }
    return true;
  }

 private:
  const ImageKinds& kinds_;
  const WalkServices& services_;
  StorePicture store_;
  std::set<platform::FolderIdentity> entered_;
};

}  // namespace

bool ScanFolder(const std::string& folder, const ImageKinds& kinds, const WalkServices& services, PictureList& pictures) {
  FolderWalk walk(kinds, services, [&pictures](std::string&& path) {
    if (pictures.ImageCount >= kMaxImageCount) return false;
    ++pictures.ImageCount;
    pictures.ImageFiles.resize(static_cast<std::size_t>(pictures.ImageCount) + 1);
    pictures.ImageFiles[pictures.ImageCount] = std::move(path);
    return true;
  });
  return walk.Walk(folder);
}

void ScanImages(const std::string& folder, const ImageKinds& kinds, const WalkServices& services, PictureList& pictures) {
  if (folder.empty()) return;
  pictures.ImageCount = 0;
  const bool complete = ScanFolder(folder + "\\", kinds, services, pictures);
  if (complete && pictures.ImageCount > 1) SortImageFiles(pictures);
}

bool ScanFolderForList(const std::string& folder, const ImageKinds& kinds, const WalkServices& services,
                       std::vector<std::string>& folderFiles, std::int16_t& folderFileCount,
                       const std::function<void(int)>& showCount) {
  FolderWalk walk(kinds, services, [&](std::string&& path) {
    if (folderFileCount < 0 || folderFileCount >= kMaxImageCount) return false;
    const auto index = static_cast<std::size_t>(folderFileCount);
    if (folderFiles.size() <= index) folderFiles.resize(index + 1);
    folderFiles[index] = std::move(path);
    ++folderFileCount;
    if (showCount) showCount(folderFileCount);
    return true;
  });
  return walk.Walk(folder);
}

}  // namespace vantor::catalogue
