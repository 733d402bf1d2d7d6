// Each folder is listed on its own (the walk does not share one listing cursor), so returning
// from a subfolder needs no search for the entry where the walk left off. A folder that cannot be
// listed counts as empty. Folders are told apart by identity only once the walk meets a link:
// without one a tree cannot lead back to a folder, and asking every folder's identity would cost
// more than the listing itself on Windows.
#include "catalogue/folder_scan.h"

#include <deque>
#include <set>

#include "catalogue/sort_image_files.h"

namespace vantor::catalogue {
namespace {

// folder + name (+ "\\"), allocated once at its final size.
std::string Joined(const std::string& folder, const std::string& name, bool asFolder) {
  std::string path;
  path.reserve(folder.size() + name.size() + (asFolder ? 1 : 0));
  path.append(folder).append(name);
  if (asFolder) path.push_back('\\');
  return path;
}

// "." or "..", told by their bytes (cheaper than comparing texts, and asked of every entry).
bool IsDotEntry(const std::string& name) {
  return name.size() <= 2 && !name.empty() && name[0] == '.' && (name.size() == 1 || name[1] == '.');
}

// Walks with a stack of its own rather than by recursion, so that however deep the tree (a path
// may hold 32767 characters) the thread's stack cannot run out. `Store` takes each accepted path
// (std::string&&) and answers false when the list is full; it is called directly, once a picture.
template <typename Store>
class FolderWalk {
 public:
  FolderWalk(const ImageKinds& kinds, const WalkServices& services, Store store)
      : kinds_(kinds), services_(services), store_(std::move(store)) {}

  bool Walk(const std::string& top) {
    Enter(top, false);
    while (depth_ > 0) {
      Frame& frame = frames_[depth_ - 1];
      if (frame.next == frame.listing.entries.size()) {
        --depth_;
        if (depth_ > 0) services_.events.ProcessPendingEvents();  // the parent's next entry
        continue;
      }
      const platform::DirectoryEntry& entry = frame.listing.entries[frame.next++];
      if (entry.hiddenOrSystem || IsDotEntry(entry.name)) continue;  // not listed
      if (entry.isFolder) {
        if (!Enter(Joined(frame.folder, entry.name, true), entry.isLink)) services_.events.ProcessPendingEvents();
        continue;
      }
      services_.events.ProcessPendingEvents();
      if (IsAcceptedPicture(entry.name, kinds_)) {
        if (!store_(Joined(frame.folder, entry.name, false))) return false;
        services_.events.ProcessPendingEvents();
      }
      services_.events.ProcessPendingEvents();
    }
    return true;
  }

 private:
  struct Frame {
    std::string folder;
    platform::FolderListing listing;
    std::size_t next = 0;
  };

  // Lists the folder as the next frame; false when it was entered before (by its identity).
  bool Enter(std::string folder, bool throughLink) {
    if (throughLink && !linkSeen_) {
      // From the first link on, every folder counts by identity, those entered so far included.
      linkSeen_ = true;
      for (const std::string& earlier : enteredWithoutIdentity_) Remember(earlier);
      enteredWithoutIdentity_.clear();
    }
    if (linkSeen_) {
      if (!Remember(folder)) return false;
    } else {
      enteredWithoutIdentity_.push_back(folder);
    }
    if (frames_.size() == depth_) frames_.emplace_back();
    Frame& frame = frames_[depth_];  // frames are reused, with their vectors' capacity
    frame.folder = std::move(folder);
    frame.next = 0;
    services_.files.ListFolder(frame.folder, frame.listing);
    ++depth_;
    return true;
  }

  // False when a folder of the same identity was remembered before; a folder whose identity the
  // platform cannot tell is always new.
  bool Remember(const std::string& folder) {
    const std::optional<platform::FolderIdentity> identity = services_.files.IdentityOf(folder);
    return !identity || entered_.insert(*identity).second;
  }

  const ImageKinds& kinds_;
  const WalkServices& services_;
  Store store_;
  std::set<platform::FolderIdentity> entered_;
  bool linkSeen_ = false;
  std::vector<std::string> enteredWithoutIdentity_;  // until the first link
  std::deque<Frame> frames_;  // growing a deque keeps references to the frames below
  std::size_t depth_ = 0;
};

}  // namespace

bool ScanFolder(const std::string& folder, const ImageKinds& kinds, const WalkServices& services, PictureList& pictures) {
  FolderWalk walk(kinds, services, [&pictures](std::string&& path) {
    if (pictures.ImageCount >= kMaxImageCount) return false;
    ++pictures.ImageCount;
    auto& files = pictures.ImageFiles;
    const auto index = static_cast<std::size_t>(pictures.ImageCount);
    if (files.size() != index) files.resize(index);  // drops an earlier scan's entries above the count
    files.push_back(std::move(path));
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
