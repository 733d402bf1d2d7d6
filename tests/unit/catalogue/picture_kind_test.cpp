// Which names are pictures: the added kinds' dotted endings beside the first four's last letters,
// and which kinds a computer's decoders make usable.
#include "catalogue/picture_kind.h"

#include <gtest/gtest.h>

namespace vantor::catalogue {
namespace {

constexpr ImageKinds kAllOn{1, 1, 1, 1, 1, 1, 1, 1};

// Endings as the system's decoders declare them. Windows 11 with the HEIF and AV1 extensions
// (HEIF's decoder takes AVIF too there); Wine 8 as it answers, with neither WebP nor HEIF.
const std::vector<std::string> kWindows11 = {
    ".bmp,.dib,.rle", ".gif", ".ico,.icon", ".jpeg,.jpe,.jpg,.jfif,.exif", ".png", ".tiff,.tif", ".wdp,.jxr",
    ".dds", ".heic,.heif,.hif,.avci,.heics,.heifs,.avcs,.avif,.avifs", ".webp", ".cur", ".arw,.cr2,.crw,.dng,.nef"};
const std::vector<std::string> kWine8 = {".gif", ".png", ".bmp,.dib,.rle", ".dds", ".jpg;.jpeg;.jfif",
                                         ".jxr;.hdp;.wdp", ".tga;.tpic", ".tif;.tiff", ".ico"};

TEST(PictureKindTest, KindsAreUsableWhereADecoderDeclaresOneOfTheirEndings) {
  struct Case {
    const char* computer;
    std::vector<std::string> declared;
    std::array<bool, kImageKindCount> usable;
  };
  for (const Case& c : {Case{"Windows 11", kWindows11, {true, true, true, true, true, true, true, true}},
                        Case{"Wine 8", kWine8, {true, true, true, true, true, true, false, false}},
                        Case{"no imaging component", {}, {true, true, true, true, false, false, false, false}},
                        Case{"endings without dots, upper-cased", {"PNG, WEBP", " Heif "},
                             {true, true, true, true, true, false, true, true}}}) {
    const ReadableEndings readable = ReadableEndings::FromDeclared(c.declared);
    for (int kind = 0; kind < kImageKindCount; ++kind)
      EXPECT_EQ(readable.ReadsKind(kind), c.usable[static_cast<std::size_t>(kind)]) << c.computer << ", kind " << kind;
  }
}

TEST(PictureKindTest, AddedKindsMatchTheirWholeEndingWithItsDot) {
  struct Case {
    const char* name;
    bool accepted;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a.png", true},   {"b.PNG", true},    {"c.Tif", true},     {"d.tiff", true},  {"e.webp", true},
           {"f.heic", true},  {"g.HEIF", true},   {"h.avif", true},    {"i.jfif", true},  {".png", true},
           {"xpng", false},   {"motif", false},   {"serif", false},    {"a_webp", false}, {"a.png.txt", false},
           {"a.pn", false},   {"a.tifff", false}, {"a.xpng", false},   {"my.motif", false},
           // The first four keep their rule: last letters, no dot needed.
           {"xjpg", true},    {"a.JPEG", true},   {"xbmp", true},      {"a.jpe", false}}) {
    EXPECT_EQ(IsAcceptedPicture(c.name, kAllOn), c.accepted) << c.name;
  }
}

TEST(PictureKindTest, AnAddedEndingNeedsItsKindOnAndADecoderThatDeclaresIt) {
  // HEIF's decoder without AV1: HEIC pictures are read, AVIF ones are not.
  const ReadableEndings noAvif = ReadableEndings::FromDeclared({".png", ".heic,.heif"});
  const AcceptedKinds here(kAllOn, noAvif);
  EXPECT_TRUE(IsAcceptedPicture("a.heic", here));
  EXPECT_FALSE(IsAcceptedPicture("a.avif", here));
  EXPECT_FALSE(IsAcceptedPicture("a.tif", here)) << "no TIFF decoder";
  EXPECT_TRUE(IsAcceptedPicture("a.jfif", AcceptedKinds(kAllOn, ReadableEndings::FromDeclared({}))))
      << "JPEG is read by the program's own decoder";
  for (int kind : {2, 4, 5, 6, 7}) {
    ImageKinds kinds = kAllOn;
    for (std::int16_t value : {0, 2, -1}) {
      kinds[static_cast<std::size_t>(kind)] = value;
      for (const DottedEnding& e : kDottedEndings) {
        if (e.kind != kind) continue;
        EXPECT_FALSE(IsAcceptedPicture("a" + std::string(e.ending), kinds)) << e.ending << "=" << value;
      }
    }
  }
}

}  // namespace
}  // namespace vantor::catalogue
