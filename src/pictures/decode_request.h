// The block of shared memory through which the show hands one picture file to a decoding child
// process and gets the decoded pixels back: a fixed header, the file's bytes, then room for
// exactly width x height pixels. The child trusts nothing in it: ReadDecodeRequest checks every
// size and offset against the block it was really given before anything is read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vantor::pictures {

struct DecodeRequestHeader {
  std::uint32_t magic = 0;
  std::uint32_t version = 0;
  std::int32_t width = 0;   // the pixels the child is to produce
  std::int32_t height = 0;
  std::uint64_t fileBytes = 0;
  std::uint64_t totalBytes = 0;  // the whole block as the parent made it
  std::uint32_t status = 0;      // written by the child last, once the pixels are in place
  std::uint32_t unused = 0;
};

inline constexpr std::uint32_t kDecodeRequestMagic = 0x43445456;  // "VTDC"
inline constexpr std::uint32_t kDecodeRequestVersion = 1;
enum DecodeStatus : std::uint32_t { kDecodePending = 0, kDecodeDone = 1, kDecodeFailed = 2 };

// The pixels start on a boundary where a view of the block may begin (the allocation granularity
// of Windows), so that each side can map only the part it works on.
inline constexpr std::size_t kDecodeViewAlignment = 65536;

struct DecodeBlockLayout {
  std::size_t fileOffset = 0;
  std::size_t pixelsOffset = 0;
  std::size_t totalBytes = 0;
};

// Where the parts lie for a file of `fileBytes` and a picture of width x height; empty when the
// sizes do not fit the decode limits or the address space.
std::optional<DecodeBlockLayout> LayoutDecodeBlock(std::uint64_t fileBytes, std::int64_t width, std::int64_t height);

// Writes the header of a request for a file of `fileBytes` into the start of a block (at least
// layout.fileOffset bytes of it); the file's bytes go in at layout.fileOffset separately.
void WriteDecodeRequestHeader(std::span<std::uint8_t> block, const DecodeBlockLayout& layout, std::uint64_t fileBytes,
                              int width, int height);

struct DecodeJob {
  std::span<const std::uint8_t> file;
  std::span<std::uint8_t> pixels;  // width x height 32-bit pixels, top row first
  int width = 0;
  int height = 0;
};

// The child's view of a block it was handed: empty unless the header is ours and every part
// lies inside `block`.
std::optional<DecodeJob> ReadDecodeRequest(std::span<std::uint8_t> block);

// The status word the child sets and the parent reads.
void SetDecodeStatus(std::span<std::uint8_t> block, DecodeStatus status);
DecodeStatus DecodeStatusOf(std::span<const std::uint8_t> block);

}  // namespace vantor::pictures
