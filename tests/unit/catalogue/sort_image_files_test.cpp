// The radix sort of the picture list against the exchange sort over UTF-16 code units.
#include "catalogue/sort_image_files.h"

#include <gtest/gtest.h>

#include <random>

#include "unit/catalogue/reference_algorithms.h"

namespace vantor::catalogue {
namespace {

PictureList ListOf(std::vector<std::string> paths) {
  PictureList list;
  list.ImageCount = static_cast<std::int32_t>(paths.size());
  for (const std::string& path : paths) list.ImageFiles.push_back(path);
  return list;
}

TEST(SortImageFiles, CaseSensitivePrefixFirstSubfoldersAmongTheirParent) {
  PictureList list = ListOf({"C:\\p\\a.jpg", "C:\\p\\B.jpg", "C:\\p\\sub\\z.gif", "C:\\p\\a.jpgx", "C:\\p\\_.bmp",
                             "C:\\p\\a.jpg"});
  SortImageFiles(list);
  EXPECT_EQ(list.ImageFiles, (std::vector<std::string>{"", "C:\\p\\B.jpg", "C:\\p\\_.bmp", "C:\\p\\a.jpg",
                                                       "C:\\p\\a.jpg", "C:\\p\\a.jpgx", "C:\\p\\sub\\z.gif"}));
}

TEST(SortImageFiles, SupplementaryCharactersSortBelowThePrivateUseArea) {
  const std::string emoji = "\xF0\x9F\x98\x80";      // U+1F600, surrogates D83D DE00
  const std::string later = "\xF1\x80\x80\x80";      // U+40000, surrogates D8C0 DC00
  const std::string privateUse = "\xEE\x80\x80";     // U+E000
  const std::string hangul = "\xED\x9E\xA3";         // U+D7A3
  const std::string fullwidthA = "\xEF\xBC\xA1";     // U+FF21
  PictureList list = ListOf({fullwidthA, privateUse, later, emoji, hangul, emoji});
  SortImageFiles(list);
  EXPECT_EQ(list.ImageFiles, (std::vector<std::string>{"", hangul, emoji, emoji, later, privateUse, fullwidthA}));
}

TEST(SortImageFiles, MatchesTheExchangeSortOnRandomLists) {
  // Characters picked where the orders could part: ASCII case, kana, U+E000.., U+FFxx and beyond.
  const std::vector<std::string> alphabet = {"a", "B", "b", "\\", ".", "\xE3\x81\x82", "\xEF\xBD\xB1", "\xEE\x80\x80",
                                             "\xF0\x9F\x98\x80", "\xF0\xA0\x80\x8B", "\xED\x9E\xA3", "\xC3\xA9"};
  // Shared beginnings of several lengths, so that paths part before, at and after each eight-byte step.
  const std::vector<std::string> beginnings = {"C:\\", "C:\\写真\\", "C:\\写真\\2024\\旅行\\", "C:\\写真\\2024\\旅"};
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> paths;
    const int n = 2 + static_cast<int>(rng() % 120);
    for (int i = 0; i < n; ++i) {
      std::string path = beginnings[rng() % beginnings.size()];
      const int len = static_cast<int>(rng() % (round % 2 ? 6 : 24));
      for (int k = 0; k < len; ++k) path += alphabet[rng() % alphabet.size()];
      paths.push_back(path);
    }
    PictureList fast = ListOf(paths), slow = ListOf(paths);
    SortImageFiles(fast);
    reference::ExchangeSortImageFiles(slow);
    ASSERT_EQ(fast.ImageFiles, slow.ImageFiles) << "round " << round;
  }
}

TEST(SortImageFiles, SupplementaryBeforePrivateUseWhereverTheyPartInADigit) {
  // "x" keeps the shared beginning at one byte, so the pair parts at byte k of the digits read
  // from there: every place in the first three digits, on either side of the ASCII shortcut.
  for (int k = 0; k < 48; ++k) {
    const std::string before = "x" + std::string(static_cast<std::size_t>(k), 'y');
    PictureList list = ListOf({before + "\xEE\x80\x80" + "tail", "x", before + "\xF0\x9F\x98\x80" + "tail"});
    SortImageFiles(list);
    EXPECT_EQ(list.ImageFiles, (std::vector<std::string>{"", "x", before + "\xF0\x9F\x98\x80tail",
                                                         before + "\xEE\x80\x80tail"}))
        << "parting at byte " << k;
  }
}

TEST(SortImageFiles, OnlyTheCountedEntriesMove) {
  PictureList list = ListOf({"c", "b", "a"});
  list.ImageCount = 2;  // "a" is a stale entry above the count
  SortImageFiles(list);
  EXPECT_EQ(list.ImageFiles, (std::vector<std::string>{"", "b", "c", "a"}));
}

}  // namespace
}  // namespace vantor::catalogue
