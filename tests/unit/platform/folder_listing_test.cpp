// The listing's shared text of names: each entry keeps its own name and flags however the text
// grows, whichever way a platform adds names, and a reused listing holds only its new entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vantor::platform {
namespace {

struct Added {
  std::string name;
  bool isFolder, hiddenOrSystem, isLink;
};

// A platform that converts names writes fewer bytes than the room it asked for.
void AddConverted(FolderListing& listing, const Added& entry) {
  char* room = listing.NameRoom(3 * entry.name.size() + 1);
  entry.name.copy(room, entry.name.size());
  listing.AddWritten(entry.name.size(), entry.isFolder, entry.hiddenOrSystem, entry.isLink);
}

TEST(FolderListing, EveryEntryKeepsItsNameAndFlagsAsTheTextGrows) {
  std::vector<Added> added;
  for (int i = 0; i < 300; ++i) {
    std::string name = i % 7 == 0 ? std::string(255, static_cast<char>('a' + i % 26)) : "n" + std::to_string(i);
    if (i % 5 == 0) name += "\xE5\x86\x99\xE7\x9C\x9F\xF0\x9F\x98\x80";  // kanji and a supplementary character
    added.push_back({name, i % 2 == 0, i % 3 == 0, i % 11 == 0});
  }
  FolderListing listing;
  for (std::size_t i = 0; i < added.size(); ++i) {
    const Added& a = added[i];
    if (i % 2) AddConverted(listing, a);
    else listing.Add(a.name, a.isFolder, a.hiddenOrSystem, a.isLink);
  }
  ASSERT_EQ(listing.size(), added.size());
  for (std::size_t i = 0; i < added.size(); ++i) {
    const ListedEntry& entry = listing[i];
    EXPECT_EQ(listing.NameOf(entry), added[i].name) << i;
    EXPECT_EQ(entry.isFolder, added[i].isFolder) << i;
    EXPECT_EQ(entry.hiddenOrSystem, added[i].hiddenOrSystem) << i;
    EXPECT_EQ(entry.isLink, added[i].isLink) << i;
  }
}

TEST(FolderListing, AReusedListingHoldsOnlyItsNewEntries) {
  FolderListing listing;
  for (int i = 0; i < 50; ++i) listing.Add("old" + std::to_string(i), true, false, false);
  listing.Clear();
  EXPECT_TRUE(listing.empty());
  AddConverted(listing, {"new.jpg", false, false, false});
  listing.Add("second", true, false, true);
  ASSERT_EQ(listing.size(), 2u);
  EXPECT_EQ(listing.NameOf(listing[0]), "new.jpg");
  EXPECT_EQ(listing.NameOf(listing[1]), "second");
  EXPECT_TRUE(listing[1].isLink);
}

}  // namespace
}  // namespace vantor::platform
