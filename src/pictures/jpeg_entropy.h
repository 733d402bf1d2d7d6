// Reading a baseline JPEG's entropy-coded data: Huffman tables as a file defines them, and a bit
// reader that undoes byte stuffing and stops at the next marker. Past a marker (or the end of
// the file) it reads zero bits, as libjpeg does, but notes that it did: a decoder that used any
// of them was reading damaged or truncated data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vantor::pictures {

class JpegHuffmanTable {
 public:
  // From a DHT table's 16 counts and its symbols; nothing when the counts overflow the code
  // space or there are more than 256 symbols (libjpeg refuses the same tables). A DC table's
  // symbols are bit counts and must not exceed 15.
  static std::optional<JpegHuffmanTable> Build(std::span<const std::uint8_t, 16> counts,
                                               std::span<const std::uint8_t> symbols, bool dc);

 private:
  friend class JpegBitReader;
  static constexpr int kLookBits = 9;
  // Codes up to kLookBits long, by their first kLookBits bits: length << 8 | symbol, 0 for longer.
  std::array<std::uint16_t, 1 << kLookBits> fast_{};
  // For AC tables, a code and its value bits together up to kLookBits long, by the same first
  // bits: value << 8 | run << 4 | bits used, for values of -128 .. 127; 0 where there is none.
  std::array<std::int16_t, 1 << kLookBits> fastAc_{};
  std::array<std::int32_t, 18> maxCode_{};  // per length; -1 when there is no code of that length
  std::array<std::int32_t, 17> offset_{};   // per length: index of its first symbol minus its first code
  std::array<std::uint8_t, 256> symbols_{};
};

class JpegBitReader {
 public:
  // data: the bytes from the start of the entropy-coded data to the end of the file.
  explicit JpegBitReader(std::span<const std::uint8_t> data) : data_(data) {}

  // The next Huffman symbol; -1 for a bit pattern that is no code of the table.
  int Decode(const JpegHuffmanTable& table) {
    if (count_ < 16) Fill();
    const std::uint16_t fast = table.fast_[static_cast<std::size_t>(bits_ >> (64 - JpegHuffmanTable::kLookBits))];
    if (fast) {
      Consume(fast >> 8);
      return fast & 0xFF;
    }
    return DecodeLong(table);
  }
  // An AC coefficient whose code and value fit the table's short form: its run of zeros and its
  // value; false (nothing read) for any other.
  bool DecodeShortAc(const JpegHuffmanTable& table, int& run, int& value) {
    if (count_ < 16) Fill();
    const int fast = table.fastAc_[static_cast<std::size_t>(bits_ >> (64 - JpegHuffmanTable::kLookBits))];
    if (!fast) return false;
    Consume(fast & 15);
    run = (fast >> 4) & 15;
    value = fast >> 8;  // arithmetic: the value's sign is kept
    return true;
  }
  // The next s bits (s <= 16) as the signed value JPEG codes with them.
  int ReceiveExtend(int s) {
    if (s == 0) return 0;
    if (count_ < s) Fill();
    const int v = static_cast<int>(bits_ >> (64 - s));
    Consume(s);
    return v < (1 << (s - 1)) ? v - (1 << s) + 1 : v;
  }
  // Skips s bits (s <= 16).
  void Skip(int s) {
    if (s == 0) return;
    if (count_ < s) Fill();
    Consume(s);
  }

  // Whether any bit read came from past the data's end (a marker or the end of the file).
  bool Overran() const { return overran_; }
  // At the end of a restart interval: the rest of the byte is dropped and the marker expected
  // is read; false when it is not there.
  bool Restart(int number);

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
  std::uint64_t bits_ = 0;  // left-aligned
  int count_ = 0;           // bits held
  int padding_ = 0;         // of those, the last ones, zeros from past the data
  bool atMarker_ = false;
  bool overran_ = false;
  void Fill();
  int DecodeLong(const JpegHuffmanTable& table);
  void Consume(int n) {
    bits_ <<= n;
    count_ -= n;
    if (count_ < padding_) {
      overran_ = true;
      padding_ = count_;
    }
  }
};

}  // namespace vantor::pictures
