// Which file names count as pictures. The first four kinds match by their last three (or four)
// characters, upper-cased, with no dot needed before them, so "xjpg" is a JPEG picture. The kinds
// added after them, and JPEG's ".jfif", match by the whole ending with its dot, case-blind, and
// only where a decoder of this computer declares that ending.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::catalogue {

// ImageKind(0..7): BMP, GIF, JPEG, WMF, then PNG, TIFF, WebP, HEIF; a kind is on only when its
// value is exactly 1.
inline constexpr int kImageKindCount = 8;
inline constexpr int kFirstAddedKind = 4;
using ImageKinds = std::array<std::int16_t, kImageKindCount>;

// The endings the added kinds (and JPEG) take with their dot, each with its kind.
struct DottedEnding {
  std::string_view ending;  // lower case, with the dot
  int kind;
};
inline constexpr std::array<DottedEnding, 8> kDottedEndings{{{".jfif", 2},
                                                             {".png", 4},
                                                             {".tif", 5},
                                                             {".tiff", 5},
                                                             {".webp", 6},
                                                             {".heic", 7},
                                                             {".heif", 7},
                                                             {".avif", 7}}};

// Which of the dotted endings this computer reads. JPEG's ".jfif" is read by the program's own
// decoder, so it is read whatever the system declares; the others only when some decoder
// declares them.
class ReadableEndings {
 public:
  // Every ending: what a platform without a codec list of its own assumes.
  static ReadableEndings All() { return ReadableEndings((1u << kDottedEndings.size()) - 1); }
  // From the endings the system's decoders declare: each entry may hold several, separated by
  // commas or semicolons (".jpg,.jpeg"), with or without their dots, in any case.
  static ReadableEndings FromDeclared(const std::vector<std::string>& declared);

  bool Reads(std::size_t dottedEnding) const { return (bits_ >> dottedEnding & 1u) != 0; }
  // A kind can be used when it is one of the first four or when one of its endings is read.
  bool ReadsKind(int kind) const;

 private:
  explicit ReadableEndings(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_;
};

// The kinds a walk accepts: the stored values of the kinds and what this computer reads. Made
// from the values alone, every ending counts as read.
class AcceptedKinds {
 public:
  AcceptedKinds(const ImageKinds& kinds, ReadableEndings readable = ReadableEndings::All())  // NOLINT: implicit
      : kinds_(kinds), readable_(readable) {}
  const ImageKinds& Kinds() const { return kinds_; }
  const ReadableEndings& Readable() const { return readable_; }

 private:
  ImageKinds kinds_;
  ReadableEndings readable_;
};

bool IsAcceptedPicture(std::string_view name, const AcceptedKinds& kinds);

}  // namespace vantor::catalogue
