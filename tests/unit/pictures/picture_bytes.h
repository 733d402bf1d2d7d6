// Crafted picture files for the header and loader tests: just the bytes the readers look at.
#pragma once

#include <cstdint>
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

}  // namespace vantor::pictures::testing
