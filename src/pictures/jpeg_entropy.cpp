// Huffman tables and the bit reader; see jpeg_entropy.h. Codes are built as the JPEG standard's
// annex C does (canonical, by length); reads are bounded by the data's span.
#include "pictures/jpeg_entropy.h"

namespace vantor::pictures {

std::optional<JpegHuffmanTable> JpegHuffmanTable::Build(std::span<const std::uint8_t, 16> counts,
                                                         std::span<const std::uint8_t> symbols, bool dc) {
  int total = 0;
  for (const std::uint8_t c : counts) total += c;
  if (total > 256 || static_cast<std::size_t>(total) > symbols.size()) return std::nullopt;
  JpegHuffmanTable t;
  std::int32_t code = 0;
  int index = 0;
  for (int length = 1; length <= 16; ++length) {
    const int n = counts[static_cast<std::size_t>(length - 1)];
    t.offset_[static_cast<std::size_t>(length)] = index - code;
    for (int i = 0; i < n; ++i, ++index, ++code) {
      const std::uint8_t symbol = symbols[static_cast<std::size_t>(index)];
      if (dc && symbol > 15) return std::nullopt;
      // Past the codes of this length, or all ones (no code may be: libjpeg refuses it too).
      if (code >= (std::int32_t{1} << length) - 1) return std::nullopt;
      t.symbols_[static_cast<std::size_t>(index)] = symbol;
      if (length <= kLookBits) {
        const int shift = kLookBits - length;
        for (int fill = 0; fill < (1 << shift); ++fill)
          t.fast_[static_cast<std::size_t>((code << shift) | fill)] = static_cast<std::uint16_t>(length << 8 | symbol);
      }
    }
    t.maxCode_[static_cast<std::size_t>(length)] = n ? code - 1 : -1;
    code <<= 1;
  }
  t.maxCode_[17] = 0x7FFFFFFF;  // the slow search's end
  if (!dc) {
    for (int i = 0; i < (1 << kLookBits); ++i) {
      const int fast = t.fast_[static_cast<std::size_t>(i)];
      const int length = fast >> 8, size = fast & 15, run = (fast >> 4) & 15;
      if (!fast || size == 0 || length + size > kLookBits) continue;
      int value = (i >> (kLookBits - length - size)) & ((1 << size) - 1);
      if (value < (1 << (size - 1))) value -= (1 << size) - 1;
      if (value < -128 || value > 127) continue;
      t.fastAc_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value * 256 + (run << 4) + length + size);
    }
  }
  return t;
}

void JpegBitReader::Fill() {
  const std::size_t size = data_.size();
  while (count_ <= 56) {
    std::uint64_t byte = 0;
    if (!atMarker_ && at_ < size && (data_[at_] != 0xFF || (at_ + 1 < size && data_[at_ + 1] == 0x00))) {
      byte = data_[at_];
      at_ += byte == 0xFF ? 2 : 1;  // a stuffed FF is followed by a zero
    } else {
      atMarker_ = true;
      padding_ += 8;
    }
    bits_ |= byte << (56 - count_);
    count_ += 8;
  }
}

int JpegBitReader::DecodeLong(const JpegHuffmanTable& table) {
  int length = JpegHuffmanTable::kLookBits + 1;
  std::int32_t code = static_cast<std::int32_t>(bits_ >> (64 - length));
  while (code > table.maxCode_[static_cast<std::size_t>(length)]) {
    if (++length > 16) return -1;
    code = static_cast<std::int32_t>(bits_ >> (64 - length));
  }
  Consume(length);
  return table.symbols_[static_cast<std::size_t>(table.offset_[static_cast<std::size_t>(length)] + code)];
}

bool JpegBitReader::Restart(int number) {
  bits_ = 0;
  count_ = padding_ = 0;
  const std::size_t size = data_.size();
  // Bytes left before the marker are damage libjpeg passes over with a warning; so is this.
  for (;;) {
    while (at_ < size && data_[at_] != 0xFF) ++at_;
    while (at_ < size && data_[at_] == 0xFF) ++at_;
    if (at_ >= size) return false;
    if (data_[at_] != 0x00) break;
    ++at_;
  }
  if (data_[at_] != 0xD0 + (number & 7)) return false;
  ++at_;
  atMarker_ = false;
  return true;
}

}  // namespace vantor::pictures
