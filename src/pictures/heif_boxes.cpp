// The ISO base media boxes of a HEIF or AVIF file that name its primary image; see heif_boxes.h.
// Only what the show needs is read: ftyp, meta (pitm, iinf, iloc, iprp with ipco and ipma), and
// for a sequence moov's track headers.
#include "pictures/heif_boxes.h"

#include <algorithm>
#include <vector>

namespace vantor::pictures {
namespace {

constexpr std::uint32_t FourCc(const char (&c)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(c[3]));
}

// Big-endian reads that turn every read past the end into a failure the caller checks once.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> b) : b_(b) {}
  std::uint64_t Uint(std::size_t bytes) {
    if (bytes > b_.size() - at_ || !ok_) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) v = (v << 8) | b_[at_ + i];
    at_ += bytes;
    return v;
  }
  std::uint32_t U8() { return static_cast<std::uint32_t>(Uint(1)); }
  std::uint32_t U16() { return static_cast<std::uint32_t>(Uint(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Uint(4)); }
  bool ok() const { return ok_; }
  std::span<const std::uint8_t> Rest() const { return ok_ ? b_.subspan(at_) : std::span<const std::uint8_t>{}; }

 private:
  std::span<const std::uint8_t> b_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

struct Box {
  std::uint32_t type = 0;
  std::span<const std::uint8_t> body;
};

// The boxes lying one after another in `bytes`; stops at the first damaged one.
std::vector<Box> BoxesIn(std::span<const std::uint8_t> bytes) {
  std::vector<Box> boxes;
  while (bytes.size() >= 8) {
    Cursor c(bytes);
    std::uint64_t size = c.U32();
    const std::uint32_t type = c.U32();
    std::size_t header = 8;
    if (size == 1) {
      size = c.Uint(8);
      header = 16;
      if (!c.ok()) break;
    } else if (size == 0) {
      size = bytes.size();  // to the end of the file
    }
    if (size < header || size > bytes.size()) break;
    boxes.push_back({type, bytes.subspan(header, static_cast<std::size_t>(size) - header)});
    bytes = bytes.subspan(static_cast<std::size_t>(size));
  }
  return boxes;
}

const Box* FindBox(const std::vector<Box>& boxes, std::uint32_t type) {
  for (const Box& b : boxes)
    if (b.type == type) return &b;
  return nullptr;
}

bool IsHeifBrand(std::uint32_t brand) {
  for (const std::uint32_t b : {FourCc("heic"), FourCc("heix"), FourCc("heim"), FourCc("heis"), FourCc("hevc"),
                                FourCc("hevx"), FourCc("mif1"), FourCc("msf1"), FourCc("avif"), FourCc("avis")})
    if (brand == b) return true;
  return false;
}

// The primary item's property indices (1-based into ipco), from ipma.
std::vector<std::uint32_t> PropertiesOf(std::uint32_t item, std::span<const std::uint8_t> ipma) {
  Cursor c(ipma);
  const std::uint32_t version = c.U8();
  const std::uint32_t flags = static_cast<std::uint32_t>(c.Uint(3));
  const std::uint32_t entries = c.U32();
  for (std::uint32_t e = 0; e < entries && c.ok(); ++e) {
    const std::uint32_t id = version < 1 ? c.U16() : c.U32();
    const std::uint32_t count = c.U8();
    std::vector<std::uint32_t> found;
    for (std::uint32_t a = 0; a < count && c.ok(); ++a)
      found.push_back((flags & 1) ? (c.U16() & 0x7FFF) : (c.U8() & 0x7F));
    if (c.ok() && id == item) return found;
  }
  return {};
}

// The item id of the first item of type Exif, from iinf.
std::optional<std::uint32_t> ExifItem(std::span<const std::uint8_t> iinf) {
  Cursor c(iinf);
  const std::uint32_t version = c.U8();
  c.Uint(3);
  c.Uint(version == 0 ? 2 : 4);  // the entry count: the boxes that follow say it again
  if (!c.ok()) return std::nullopt;
  for (const Box& infe : BoxesIn(c.Rest())) {
    if (infe.type != FourCc("infe")) continue;
    Cursor e(infe.body);
    const std::uint32_t v = e.U8();
    e.Uint(3);
    if (v < 2) continue;  // no item type before version 2
    const std::uint32_t id = v == 2 ? e.U16() : e.U32();
    e.U16();  // protection index
    const std::uint32_t type = e.U32();
    if (e.ok() && type == FourCc("Exif")) return id;
  }
  return std::nullopt;
}

// The bytes of an item stored in the file itself, as one extent, from iloc.
std::span<const std::uint8_t> ItemBytes(std::uint32_t item, std::span<const std::uint8_t> iloc,
                                        std::span<const std::uint8_t> file) {
  Cursor c(iloc);
  const std::uint32_t version = c.U8();
  c.Uint(3);
  const std::uint32_t sizes = c.U8();
  const std::uint32_t more = c.U8();
  const std::size_t offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = more >> 4;
  const std::size_t indexSize = (version == 1 || version == 2) ? (more & 15) : 0;
  const std::uint32_t items = version < 2 ? c.U16() : c.U32();
  for (std::uint32_t i = 0; i < items && c.ok(); ++i) {
    const std::uint32_t id = version < 2 ? c.U16() : c.U32();
    const std::uint32_t method = (version == 1 || version == 2) ? (c.U16() & 15) : 0;
    const std::uint32_t dataReference = c.U16();
    const std::uint64_t base = c.Uint(baseSize);
    const std::uint32_t extents = c.U16();
    std::uint64_t offset = 0, length = 0;
    for (std::uint32_t x = 0; x < extents && c.ok(); ++x) {
      c.Uint(indexSize);
      const std::uint64_t o = c.Uint(offsetSize), l = c.Uint(lengthSize);
      if (x == 0) offset = o, length = l;
    }
    if (!c.ok() || id != item) continue;
    if (method != 0 || dataReference != 0 || extents == 0) return {};
    const std::uint64_t start = base + offset;
    if (start < base || start > file.size()) return {};
    const std::uint64_t available = file.size() - start;
    if (length == 0) length = available;  // to the end of the file
    if (length > available) return {};
    return file.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  }
  return {};
}

// An Exif item starts with the offset of its TIFF header past the offset field itself.
std::span<const std::uint8_t> ExifTiff(std::span<const std::uint8_t> item) {
  Cursor c(item);
  const std::uint32_t skip = c.U32();
  const std::span<const std::uint8_t> rest = c.Rest();
  if (!c.ok() || skip > rest.size()) return {};
  return rest.subspan(skip);
}

// The picture size of the first track that has one (a track header's 16.16 width and height).
std::optional<HeifPrimaryImage> FirstTrackImage(const std::vector<Box>& top) {
  const Box* moov = FindBox(top, FourCc("moov"));
  if (!moov) return std::nullopt;
  for (const Box& trak : BoxesIn(moov->body)) {
    if (trak.type != FourCc("trak")) continue;
    const std::vector<Box> inTrak = BoxesIn(trak.body);
    const Box* tkhd = FindBox(inTrak, FourCc("tkhd"));
    if (!tkhd) continue;
    Cursor c(tkhd->body);
    const std::uint32_t version = c.U8();
    c.Uint(3);
    c.Uint(version == 1 ? 32 : 20);  // times, track id, reserved, duration
    c.Uint(8 + 2 + 2 + 2 + 2 + 36);  // reserved, layer, group, volume, reserved, matrix
    const std::uint32_t w = c.U32() >> 16, h = c.U32() >> 16;
    if (c.ok() && w != 0 && h != 0) {
      HeifPrimaryImage image;
      image.width = w;
      image.height = h;
      return image;
    }
  }
  return std::nullopt;
}

}  // namespace

bool IsHeifFile(std::span<const std::uint8_t> file) {
  const std::vector<Box> top = BoxesIn(file.first(std::min<std::size_t>(file.size(), 4096)));
  if (top.empty() || top[0].type != FourCc("ftyp")) return false;
  Cursor c(top[0].body);
  if (IsHeifBrand(c.U32()) && c.ok()) return true;
  c.U32();  // minor version
  for (std::uint32_t brand = c.U32(); c.ok(); brand = c.U32())
    if (IsHeifBrand(brand)) return true;
  return false;
}

std::optional<HeifPrimaryImage> ReadHeifPrimaryImage(std::span<const std::uint8_t> file) {
  if (!IsHeifFile(file)) return std::nullopt;
  const std::vector<Box> top = BoxesIn(file);
  const Box* meta = FindBox(top, FourCc("meta"));
  if (!meta || meta->body.size() < 4) return FirstTrackImage(top);
  const std::vector<Box> inMeta = BoxesIn(meta->body.subspan(4));  // after version and flags
  const Box* pitm = FindBox(inMeta, FourCc("pitm"));
  const Box* iprp = FindBox(inMeta, FourCc("iprp"));
  if (!pitm || !iprp) return FirstTrackImage(top);
  Cursor p(pitm->body);
  const std::uint32_t version = p.U8();
  p.Uint(3);
  const std::uint32_t primary = version == 0 ? p.U16() : p.U32();
  if (!p.ok()) return std::nullopt;

  const std::vector<Box> inIprp = BoxesIn(iprp->body);
  const Box* ipco = FindBox(inIprp, FourCc("ipco"));
  if (!ipco) return std::nullopt;
  const std::vector<Box> properties = BoxesIn(ipco->body);
  HeifPrimaryImage image;
  bool sized = false;
  for (const Box& ipma : inIprp) {
    if (ipma.type != FourCc("ipma")) continue;
    for (const std::uint32_t index : PropertiesOf(primary, ipma.body)) {
      if (index == 0 || index > properties.size()) continue;
      const Box& property = properties[index - 1];
      Cursor c(property.body);
      if (property.type == FourCc("ispe")) {
        c.U32();  // version and flags
        const std::uint32_t w = c.U32(), h = c.U32();
        if (c.ok() && !sized) image.width = w, image.height = h, sized = true;
      } else if (property.type == FourCc("irot")) {
        const std::uint32_t angle = c.U8();
        if (c.ok()) image.quarterTurns = static_cast<int>(angle & 3);
      } else if (property.type == FourCc("imir")) {
        image.mirrored = true;
      }
    }
  }
  if (!sized || image.width == 0 || image.height == 0) return std::nullopt;

  const Box* iinf = FindBox(inMeta, FourCc("iinf"));
  const Box* iloc = FindBox(inMeta, FourCc("iloc"));
  if (iinf && iloc) {
    if (const std::optional<std::uint32_t> exif = ExifItem(iinf->body))
      image.exifTiff = ExifTiff(ItemBytes(*exif, iloc->body, file));
  }
  return image;
}

}  // namespace vantor::pictures
