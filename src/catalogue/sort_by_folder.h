// Sorting a walk's pictures folder by folder: the order SortImageFiles gives, found by sorting each
// folder's names on their own (short texts, a few dozen at a time) instead of whole paths at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/picture_list.h"

namespace vantor::catalogue {

// The folders a walk entered, numbered in the order it entered them (the top folder 0).
struct WalkedFolders {
  std::vector<std::string> paths;       // each ending in a backslash
  std::vector<std::uint32_t> parents;   // the folder each was entered from (the top's is unused)
};

// Sorts ImageFiles(1..ImageCount) as SortImageFiles does, where ImageFiles(i) is the path of
// folder pictureFolders[i - 1] followed by the picture's name.
void SortImageFilesByFolder(PictureList& pictures, const WalkedFolders& folders,
                            const std::vector<std::uint32_t>& pictureFolders);

}  // namespace vantor::catalogue
