// Each folder is listed on its own (the walk does not share one listing cursor), so returning
// from a subfolder needs no search for the entry where the walk left off. A folder that cannot be
// listed counts as empty. Folders are told apart by identity only once the walk meets a link:
// without one a tree cannot lead back to a folder, and asking every folder's identity would cost
// more than the listing itself on Windows.
#include "catalogue/folder_scan.h"

#include <deque>
#include <set>

#include "catalogue/sort_by_folder.h"
#include "catalogue/sort_image_files.h"

namespace vantor::catalogue {
namespace {

// folder + name (+ "\\"), allocated once at its final size.
std::string Joined(const std::string& folder, std::string_view name, bool asFolder) {
  std::string path;
  path.reserve(folder.size() + name.size() + (asFolder ? 1 : 0));
  path.append(folder).append(name);
  if (asFolder) path.push_back('\\');
  return path;
}

constexpr std::uint32_t kTop = 0xFFFFFFFFu;  // the entry the top folder is entered by

// "." or "..", told by their bytes (cheaper than comparing texts, and asked of every entry).
bool IsDotEntry(std::string_view name) {
  return name.size() <= 2 && !name.empty() && name[0] == '.' && (name.size() == 1 || name[1] == '.');
}

// Walks with a stack of its own rather than by recursion, so that however deep the tree (a path
// may hold 32767 characters) the thread's stack cannot run out. Folders are numbered as they are
// entered, the top one 0. `Store` takes each accepted picture, Picture(folder path, name, entry in
// the folder's listing), and answers false when the list is full; it is told each folder entered,
// Entered(entry in the parent's listing, number; kTop for the top), and each folder whose listing
// is done, Left(number, listing). It is called directly, once a picture.
template <typename Store>
class FolderWalk {
 public:
  FolderWalk(const AcceptedKinds& kinds, const WalkServices& services, Store& store)
      : kinds_(kinds), services_(services), store_(store) {}

  bool Walk(const std::string& top) {
    Enter(top, false, kTop);
    while (depth_ > 0) {
      Frame& frame = frames_[depth_ - 1];
      if (frame.next == frame.listing.size()) {
        store_.Left(frame.folder, frame.listing);
        --depth_;
        if (depth_ > 0) services_.events.ProcessPendingEvents();  // the parent's next entry
        continue;
      }
      const auto at = static_cast<std::uint32_t>(frame.next);
      const platform::ListedEntry& entry = frame.listing[frame.next++];
      const std::string_view name = frame.listing.NameOf(entry);
      if (entry.hiddenOrSystem || IsDotEntry(name)) continue;  // not listed
      if (entry.isFolder) {
        if (!Enter(Joined(folders_[frame.folder], name, true), entry.isLink, at))
          services_.events.ProcessPendingEvents();
        continue;
      }
      services_.events.ProcessPendingEvents();
      if (IsAcceptedPicture(name, kinds_)) {
        if (!store_.Picture(folders_[frame.folder], name, at)) return false;
        services_.events.ProcessPendingEvents();
      }
      services_.events.ProcessPendingEvents();
    }
    return true;
  }

 private:
  struct Frame {
    std::uint32_t folder = 0;
    platform::FolderListing listing;
    std::size_t next = 0;
  };

  // Lists the folder as the next frame; false when it was entered before (by its identity).
  bool Enter(std::string folder, bool throughLink, std::uint32_t entry) {
    if (throughLink && !linkSeen_) {
      // From the first link on, every folder counts by identity, those entered so far included.
      linkSeen_ = true;
      for (const std::string& earlier : folders_) Remember(earlier);
    }
    if (linkSeen_ && !Remember(folder)) return false;
    if (frames_.size() == depth_) frames_.emplace_back();
    Frame& frame = frames_[depth_];  // frames are reused, with their listings' capacity
    frame.folder = static_cast<std::uint32_t>(folders_.size());
    frame.next = 0;
    folders_.push_back(std::move(folder));
    store_.Entered(entry, frame.folder);
    services_.files.ListFolder(folders_.back(), frame.listing);
    ++depth_;
    return true;
  }

  // False when a folder of the same identity was remembered before; a folder whose identity the
  // platform cannot tell is always new.
  bool Remember(const std::string& folder) {
    const std::optional<platform::FolderIdentity> identity = services_.files.IdentityOf(folder);
    return !identity || entered_.insert(*identity).second;
  }

  const AcceptedKinds& kinds_;
  const WalkServices& services_;
  Store& store_;
  std::set<platform::FolderIdentity> entered_;
  bool linkSeen_ = false;
  std::vector<std::string> folders_;  // every folder entered, at its number
  std::deque<Frame> frames_;  // growing a deque keeps references to the frames below
  std::size_t depth_ = 0;
};

// Adds each path to the list, as long as memory and the list's text hold, and tells the folder
// order what it found.
struct SortableStore {
  PictureList& pictures;
  SortedByFolder order;
  bool Picture(const std::string& folderPath, std::string_view name, std::uint32_t entry) {
    if (pictures.ImageCount >= kMostPictures || !pictures.ImageFiles.push_back(folderPath, name)) return false;
    order.AddPicture(entry, static_cast<std::uint32_t>(pictures.ImageCount));
    ++pictures.ImageCount;
    return true;
  }
  void Entered(std::uint32_t entry, std::uint32_t folder) {
    if (entry == kTop) order.EnterTop();
    else order.EnterSubfolder(entry, folder);
  }
  void Left(std::uint32_t folder, const platform::FolderListing& listing) { order.Leave(folder, listing); }
};

}  // namespace

void ScanImages(const std::string& folder, const AcceptedKinds& kinds, const WalkServices& services, PictureList& pictures) {
  if (folder.empty()) return;
  if (folder.find('\0') != std::string::npos) {  // no path holds one: nothing to find
    pictures.ImageCount = 0;
    return;
  }
  pictures.ImageCount = 0;
  pictures.ImageFiles.clear();  // an earlier walk's text goes with its entries
  pictures.ImageFiles.push_back(std::string_view());
  SortableStore store{pictures, {}};
  FolderWalk walk(kinds, services, store);
  const bool complete = walk.Walk(folder + "\\");
  if (complete && pictures.ImageCount > 1 && !store.order.Sort(pictures)) SortImageFiles(pictures);
}

bool ScanFolderForList(const std::string& folder, const AcceptedKinds& kinds, const WalkServices& services,
                       PackedPaths& folderFiles, std::int32_t& folderFileCount,
                       const std::function<void(int)>& showCount) {
  struct ListStore {
    PackedPaths& files;
    std::int32_t& count;
    const std::function<void(int)>& showCount;
    bool Picture(const std::string& folderPath, std::string_view name, std::uint32_t) {
      if (count < 0 || count >= kMostPictures) return false;
      files.Shrink(static_cast<std::size_t>(count));
      while (files.size() < static_cast<std::size_t>(count)) files.push_back(std::string_view());
      if (!files.push_back(folderPath, name)) return false;
      ++count;
      if (showCount) showCount(count);
      return true;
    }
    void Entered(std::uint32_t, std::uint32_t) {}
    void Left(std::uint32_t, const platform::FolderListing&) {}
  } store{folderFiles, folderFileCount, showCount};
  FolderWalk walk(kinds, services, store);
  return walk.Walk(folder);
}

}  // namespace vantor::catalogue
