// Sorting a walk's pictures folder by folder: the order SortImageFiles gives, found by sorting
// each folder's names (a few dozen short texts) from its own listing as the walk leaves it,
// instead of sorting whole paths once the walk is over.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/picture_list.h"
#include "platform/file_system.h"

namespace vantor::catalogue {

class SortedByFolder {
 public:
  // Told of each folder the walk lists, numbered as it enters them (the top 0): Enter as the walk
  // starts on it (for a subfolder, with its entry in its parent's listing), each picture found
  // there with its entry and its place in the walk's order (0 first), then Leave once its listing
  // is done, with that listing.
  void EnterTop();
  void EnterSubfolder(std::uint32_t entry, std::uint32_t folder);
  void AddPicture(std::uint32_t entry, std::uint32_t picture);
  void Leave(std::uint32_t folder, const platform::FolderListing& listing);

  // Puts ImageFiles(1..ImageCount), the walk's pictures in the walk's order, in sorted order.
  // False, with nothing moved, where sorting by folder cannot stand for sorting whole paths: a
  // name held a backslash (a native disk allows it), a folder listed two subfolders of one name,
  // or the walk did not leave every folder.
  bool Sort(PictureList& pictures) const;

 private:
  struct Pending {
    std::uint32_t entry;
    std::uint32_t id;  // a picture's place, or kSubfolder | a folder's number
  };
  struct Keyed {
    std::uint64_t high, low;  // the key's first sixteen bytes, ranked (path_order.h)
    std::uint32_t entry;
    std::uint32_t id;
  };
  struct Range {
    std::uint32_t begin = 0, end = 0;
  };
  std::vector<std::vector<Pending>> pending_;  // per depth, reused
  std::size_t depth_ = 0;
  std::vector<std::uint32_t> sorted_;  // each folder's ids in order, folder after folder as left
  std::vector<Range> ranges_;          // where each folder's ids are in sorted_
  std::vector<bool> left_;
  std::vector<Keyed> keys_;            // Leave's own, kept for its capacity
  bool onlyWhole_ = false;
};

}  // namespace vantor::catalogue
