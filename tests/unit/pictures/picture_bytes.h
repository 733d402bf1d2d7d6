// Crafted picture files for the header and loader tests: just the bytes the readers look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::pictures::testing {

using Bytes = std::vector<std::uint8_t>;

inline void Le16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Be16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
inline void Le32(Bytes& b, std::uint32_t v) {
  Le16(b, v & 0xFFFF);
  Le16(b, v >> 16);
}
inline void Be32(Bytes& b, std::uint32_t v) {
  Be16(b, v >> 16);
  Be16(b, v & 0xFFFF);
}

struct GifShape {
  int screenW = 0, screenH = 0;
  int left = 0, top = 0, w = 0, h = 0;  // the first image; w 0 means the whole screen
  bool globalTable = true;
  bool localTable = false;
};

// A logical screen, a graphic control extension, then the first image descriptor and a few
// bytes of (unread) image data.
inline Bytes Gif(const GifShape& s) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  Le16(b, s.screenW);
  Le16(b, s.screenH);
  b.push_back(s.globalTable ? 0x81 : 0x00);  // a table of 4 colours
  b.push_back(0);
  b.push_back(0);
  if (s.globalTable) b.resize(b.size() + 12, 0x40);
  b.insert(b.end(), {0x21, 0xF9, 4, 1, 0, 0, 0, 0});
  b.push_back(0x2C);
  Le16(b, s.left);
  Le16(b, s.top);
  Le16(b, s.w ? s.w : s.screenW);
  Le16(b, s.w ? s.h : s.screenH);
  b.push_back(s.localTable ? 0x81 : 0x00);
  if (s.localTable) b.resize(b.size() + 12, 0x80);
  b.insert(b.end(), {2, 2, 0x4C, 0x01, 0, 0x3B});
  return b;
}
inline Bytes Gif(int w, int h) { return Gif(GifShape{w, h}); }

// An Exif APP1 body holding IFD0 with an orientation entry (type SHORT, count 1).
inline Bytes ExifOrientation(int value, bool bigEndian = false) {
  Bytes b = {'E', 'x', 'i', 'f', 0, 0};
  auto u16 = [&](std::uint32_t v) { bigEndian ? Be16(b, v) : Le16(b, v); };
  auto u32 = [&](std::uint32_t v) { bigEndian ? Be32(b, v) : Le32(b, v); };
  b.push_back(bigEndian ? 'M' : 'I');
  b.push_back(bigEndian ? 'M' : 'I');
  u16(42);
  u32(8);
  u16(2);                                 // two entries: an unrelated tag first
  u16(0x010F), u16(2), u32(4), u32(0);    // Make, ASCII
  u16(0x0112), u16(3), u32(1), u16(static_cast<std::uint32_t>(value)), u16(0);
  u32(0);
  return b;
}

struct JpegShape {
  int w = 0, h = 0;
  std::uint8_t sof = 0xC2;
  int strayBytes = 0;  // junk bytes before the frame header's marker
  Bytes exif{};        // an APP1 body, if any
};

// SOI, APP0, an optional Exif APP1, an unrelated APP1, then the frame header.
inline Bytes Jpeg(const JpegShape& s) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE0};
  Be16(b, 16);
  b.resize(b.size() + 14, 0);
  if (!s.exif.empty()) {
    b.insert(b.end(), {0xFF, 0xE1});
    Be16(b, static_cast<std::uint32_t>(s.exif.size() + 2));
    b.insert(b.end(), s.exif.begin(), s.exif.end());
  }
  b.insert(b.end(), {0xFF, 0xE1});
  Be16(b, 1002);
  b.resize(b.size() + 1000, 0x55);
  for (int i = 0; i < s.strayBytes; ++i) b.push_back(static_cast<std::uint8_t>(0x30 + i));
  b.insert(b.end(), {0xFF, 0xFF, s.sof});  // a fill byte first
  Be16(b, 17);
  b.push_back(8);
  Be16(b, s.h);
  Be16(b, s.w);
  b.push_back(3);
  b.resize(b.size() + 9, 0);
  return b;
}
inline Bytes Jpeg(int w, int h, std::uint8_t sof = 0xC2) { return Jpeg(JpegShape{w, h, sof}); }

inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
inline void Text(Bytes& b, const char* text) {
  for (; *text; ++text) b.push_back(static_cast<std::uint8_t>(*text));
}

// A bare TIFF structure (as in a TIFF file or an Exif block) whose IFD0 holds the given entries,
// each (tag, type, value) with count 1, the value in the entry itself.
struct TiffEntry {
  std::uint16_t tag, type;
  std::uint32_t value;
};
inline Bytes TiffStructure(const std::vector<TiffEntry>& entries, bool bigEndian = false) {
  Bytes b;
  auto u16 = [&](std::uint32_t v) { bigEndian ? Be16(b, v) : Le16(b, v); };
  auto u32 = [&](std::uint32_t v) { bigEndian ? Be32(b, v) : Le32(b, v); };
  b.push_back(bigEndian ? 'M' : 'I');
  b.push_back(bigEndian ? 'M' : 'I');
  u16(42);
  u32(8);
  u16(static_cast<std::uint32_t>(entries.size()));
  for (const TiffEntry& e : entries) {
    u16(e.tag), u16(e.type), u32(1);
    if (e.type == 3) u16(e.value), u16(0);  // a SHORT sits at the start of the field
    else u32(e.value);
  }
  u32(0);
  return b;
}

// A TIFF file's first page: its size (as SHORTs or LONGs) and, if not 0, an Orientation tag.
inline Bytes Tiff(std::uint32_t w, std::uint32_t h, std::uint16_t sizeType = 3, int orientation = 0,
                  bool bigEndian = false) {
  std::vector<TiffEntry> entries = {{256, sizeType, w}, {257, sizeType, h}, {258, 3, 8}};
  if (orientation) entries.push_back({0x0112, 3, static_cast<std::uint32_t>(orientation)});
  Bytes b = TiffStructure(entries, bigEndian);
  b.resize(b.size() + 16, 0x7F);  // a stand-in for the strips
  return b;
}

inline Bytes PngChunk(const char* type, const Bytes& body) {
  Bytes b;
  Be32(b, static_cast<std::uint32_t>(body.size()));
  Text(b, type);
  Append(b, body);
  Be32(b, 0);  // the CRC: not checked by the readers
  return b;
}

// Signature, IHDR (8-bit RGBA unless told), the given chunks, a small IDAT and IEND.
inline Bytes Png(std::uint32_t w, std::uint32_t h, const std::vector<Bytes>& chunks = {}, std::uint8_t depth = 8,
                 std::uint8_t colourType = 6) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  Be32(ihdr, w);
  Be32(ihdr, h);
  ihdr.insert(ihdr.end(), {depth, colourType, 0, 0, 0});
  Append(b, PngChunk("IHDR", ihdr));
  for (const Bytes& c : chunks) Append(b, c);
  Append(b, PngChunk("IDAT", Bytes(20, 0x11)));
  Append(b, PngChunk("IEND", {}));
  return b;
}

inline Bytes RiffWebP(const char* chunk, const Bytes& body) {
  Bytes b;
  Text(b, "RIFF");
  Le32(b, static_cast<std::uint32_t>(12 + body.size()));
  Text(b, "WEBP");
  Text(b, chunk);
  Le32(b, static_cast<std::uint32_t>(body.size()));
  Append(b, body);
  return b;
}
inline Bytes WebPLossy(int w, int h) {
  Bytes body = {0x10, 0x02, 0x00, 0x9D, 0x01, 0x2A};  // a key frame's tag, then its start code
  Le16(body, static_cast<std::uint32_t>(w));
  Le16(body, static_cast<std::uint32_t>(h));
  body.resize(body.size() + 8, 0);
  return RiffWebP("VP8 ", body);
}
inline Bytes WebPLossless(int w, int h) {
  Bytes body = {0x2F};
  Le32(body, static_cast<std::uint32_t>(w - 1) | (static_cast<std::uint32_t>(h - 1) << 14));
  body.resize(body.size() + 8, 0);
  return RiffWebP("VP8L", body);
}
inline Bytes WebPExtended(int w, int h) {
  Bytes body = {0x10, 0, 0, 0};  // flags: alpha
  for (int v : {w - 1, h - 1}) {
    Le16(body, static_cast<std::uint32_t>(v) & 0xFFFF);
    body.push_back(static_cast<std::uint8_t>(v >> 16));
  }
  return RiffWebP("VP8X", body);
}

inline Bytes IsoBox(const char* type, const Bytes& body) {
  Bytes b;
  Be32(b, static_cast<std::uint32_t>(8 + body.size()));
  Text(b, type);
  Append(b, body);
  return b;
}
inline Bytes IsoFullBox(const char* type, std::uint8_t version, const Bytes& body) {
  Bytes b = {version, 0, 0, 0};
  Append(b, body);
  return IsoBox(type, b);
}

struct HeifShape {
  std::uint32_t w = 0, h = 0;  // the primary image's ispe
  const char* brand = "heic";
  int irot = -1;               // -1: no irot property
  bool imir = false;
  Bytes exifTiff{};            // a TIFF structure for an Exif item, if any
};

// ftyp, mdat (the Exif item: its header offset, "Exif\0\0", the TIFF structure), then meta with
// the primary item 1, the Exif item 2 located in mdat, and item 1's properties.
inline Bytes Heif(const HeifShape& s) {
  Bytes ftypBody;
  Text(ftypBody, s.brand);
  Be32(ftypBody, 0);
  Text(ftypBody, s.brand);  // the compatible brands
  Bytes b = IsoBox("ftyp", ftypBody);
  Bytes exifItem;
  Be32(exifItem, 6);
  Text(exifItem, "Exif");
  exifItem.insert(exifItem.end(), {0, 0});
  Append(exifItem, s.exifTiff);
  const std::uint32_t exifAt = static_cast<std::uint32_t>(b.size() + 8);
  Append(b, IsoBox("mdat", exifItem));

  Bytes pitm;
  Be16(pitm, 1);
  Bytes infes;
  Be16(infes, s.exifTiff.empty() ? 1 : 2);
  for (std::uint32_t id : {1u, 2u}) {
    if (id == 2 && s.exifTiff.empty()) break;
    Bytes infe;
    Be16(infe, id);
    Be16(infe, 0);
    Text(infe, id == 1 ? "hvc1" : "Exif");
    infe.push_back(0);
    Append(infes, IsoFullBox("infe", 2, infe));
  }
  Bytes iloc = {0x44, 0x00};  // 4-byte offsets and lengths, no base offset
  Be16(iloc, 1);
  Be16(iloc, 2), Be16(iloc, 0), Be16(iloc, 1), Be32(iloc, exifAt), Be32(iloc, static_cast<std::uint32_t>(exifItem.size()));
  Bytes ipco = IsoBox("hvcC", Bytes(8, 0));
  Bytes ispe;
  Be32(ispe, s.w);
  Be32(ispe, s.h);
  Append(ipco, IsoFullBox("ispe", 0, ispe));
  Bytes associations = {0x81, 0x02};  // hvcC (essential), ispe
  if (s.irot >= 0) {
    Append(ipco, IsoBox("irot", {static_cast<std::uint8_t>(s.irot)}));
    associations.push_back(static_cast<std::uint8_t>(0x80 | (associations.size() + 1)));
  }
  if (s.imir) {
    Append(ipco, IsoBox("imir", {0}));
    associations.push_back(static_cast<std::uint8_t>(0x80 | (associations.size() + 1)));
  }
  Bytes ipma;
  Be32(ipma, 1);
  Be16(ipma, 1);
  ipma.push_back(static_cast<std::uint8_t>(associations.size()));
  Append(ipma, associations);
  Bytes iprp = IsoBox("ipco", ipco);
  Append(iprp, IsoFullBox("ipma", 0, ipma));

  Bytes meta = IsoFullBox("hdlr", 0, Bytes(21, 0));
  Append(meta, IsoFullBox("pitm", 0, pitm));
  Append(meta, IsoFullBox("iinf", 0, infes));
  Append(meta, IsoFullBox("iloc", 0, iloc));
  Append(meta, IsoBox("iprp", iprp));
  Append(b, IsoFullBox("meta", 0, meta));
  return b;
}

// An image sequence without a primary item: ftyp, then moov with a track of no picture size
// (sound) and one of w x h, its track header of the given version.
inline Bytes HeifSequence(std::uint32_t w, std::uint32_t h, std::uint8_t tkhdVersion = 0) {
  Bytes ftypBody;
  Text(ftypBody, "msf1");
  Be32(ftypBody, 0);
  Text(ftypBody, "msf1");
  Text(ftypBody, "hevc");
  Bytes b = IsoBox("ftyp", ftypBody);
  Bytes moov = IsoFullBox("mvhd", 0, Bytes(96, 0));
  for (const std::uint32_t side : {0u, 1u}) {
    Bytes tkhd(tkhdVersion == 1 ? 32 : 20, 0);
    tkhd.resize(tkhd.size() + 8 + 8 + 36, 0);
    Be32(tkhd, side ? w << 16 : 0);
    Be32(tkhd, side ? h << 16 : 0);
    Bytes trak = IsoFullBox("tkhd", tkhdVersion, tkhd);
    Append(trak, IsoBox("mdia", Bytes(8, 0)));
    Append(moov, IsoBox("trak", trak));
  }
  Append(b, IsoBox("moov", moov));
  return b;
}

}  // namespace vantor::pictures::testing
