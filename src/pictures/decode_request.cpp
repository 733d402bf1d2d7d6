// Layout and checks of the decode block; see decode_request.h. Headers are copied in and out
// with memcpy, so a block at any address and with any content is read safely.
#include "pictures/decode_request.h"

#include <cstring>
#include <limits>

#include "pictures/picture_header.h"

namespace vantor::pictures {
namespace {

// Parent and child work out the block's layout with the same function: the parent from the file
// and picture sizes, the child again from the header, whose total must then agree. The child
// copies the header out once and checks and uses only that copy, so a later change in the shared
// block cannot alter sizes already checked.
constexpr std::size_t kHeaderBytes = 64;
static_assert(sizeof(DecodeRequestHeader) <= kHeaderBytes);
constexpr std::size_t kStatusOffset = offsetof(DecodeRequestHeader, status);

// The mask works only because the alignment is a power of two: 65536 stays as it is, 65537 becomes
// 131072.
constexpr std::size_t RoundUpToView(std::size_t n) { return (n + kDecodeViewAlignment - 1) & ~(kDecodeViewAlignment - 1); }

}  // namespace

std::optional<DecodeBlockLayout> LayoutDecodeBlock(std::uint64_t fileBytes, std::int64_t width, std::int64_t height) {
  if (!DecodableSize(width, height)) return std::nullopt;
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
  const std::uint64_t limit = std::numeric_limits<std::size_t>::max() / 2;
  // fileBytes is tested alone first, since a huge value from a header could wrap the sum round to
  // a small number and pass. The alignment term covers the rounding up below.
  if (fileBytes > limit || fileBytes + pixelBytes + kHeaderBytes + kDecodeViewAlignment > limit) return std::nullopt;
  DecodeBlockLayout layout;
  layout.fileOffset = kHeaderBytes;
  // A 100000-byte file ends at 100064, so its pixels start at 131072; a 100 x 50 picture then
  // needs 20000 bytes, 151072 in all.
  layout.pixelsOffset = RoundUpToView(kHeaderBytes + static_cast<std::size_t>(fileBytes));
  layout.totalBytes = layout.pixelsOffset + static_cast<std::size_t>(pixelBytes);
  return layout;
}

void WriteDecodeRequestHeader(std::span<std::uint8_t> block, const DecodeBlockLayout& layout, std::uint64_t fileBytes,
                              int width, int height) {
  DecodeRequestHeader header;
  header.magic = kDecodeRequestMagic;
  header.version = kDecodeRequestVersion;
  header.width = width;
  header.height = height;
  header.fileBytes = fileBytes;
  header.totalBytes = layout.totalBytes;
  header.status = kDecodePending;
  std::memcpy(block.data(), &header, sizeof header);
}

std::optional<DecodeJob> ReadDecodeRequest(std::span<std::uint8_t> block) {
  if (block.size() < kHeaderBytes) return std::nullopt;
  DecodeRequestHeader header;
  std::memcpy(&header, block.data(), sizeof header);
  if (header.magic != kDecodeRequestMagic || header.version != kDecodeRequestVersion) return std::nullopt;
  const std::optional<DecodeBlockLayout> layout = LayoutDecodeBlock(header.fileBytes, header.width, header.height);
  // The block may be larger than the request, but the header's total must match the recomputed one
  // exactly; the spans below rely on both tests.
  if (!layout || layout->totalBytes != header.totalBytes || layout->totalBytes > block.size()) return std::nullopt;
  DecodeJob job;
  job.file = block.subspan(layout->fileOffset, static_cast<std::size_t>(header.fileBytes));
  job.pixels = block.subspan(layout->pixelsOffset, layout->totalBytes - layout->pixelsOffset);
  job.width = header.width;
  job.height = header.height;
  return job;
}

void SetDecodeStatus(std::span<std::uint8_t> block, DecodeStatus status) {
  if (block.size() < kHeaderBytes) return;
  const std::uint32_t value = status;
  std::memcpy(block.data() + kStatusOffset, &value, sizeof value);
}

DecodeStatus DecodeStatusOf(std::span<const std::uint8_t> block) {
  if (block.size() < kHeaderBytes) return kDecodeFailed;
  std::uint32_t value = kDecodeFailed;
  std::memcpy(&value, block.data() + kStatusOffset, sizeof value);
  // An unknown value counts as a failure, so a damaged status never passes for finished pixels.
  return value == kDecodeDone ? kDecodeDone : value == kDecodePending ? kDecodePending : kDecodeFailed;
}

}  // namespace vantor::pictures
