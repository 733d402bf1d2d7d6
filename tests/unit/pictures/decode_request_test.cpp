// The decoding child's inputs are not trusted: a block whose header claims more than the block
// holds, another program's data, or a command line with anything but the private switch and a
// handle number is refused. A request written by the parent reads back as written.
#include "pictures/decode_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pictures/decoder_child_switch.h"

namespace vantor::pictures {
namespace {

std::vector<std::uint8_t> Block(std::span<const std::uint8_t> file, int w, int h) {
  const auto layout = LayoutDecodeBlock(file.size(), w, h);
  EXPECT_TRUE(layout);
  std::vector<std::uint8_t> block(layout->totalBytes, 0xEE);
  WriteDecodeRequestHeader(block, *layout, file.size(), w, h);  // as the parent writes it
  if (!file.empty()) std::memcpy(block.data() + layout->fileOffset, file.data(), file.size());
  return block;
}

TEST(DecodeRequestTest, ReadsBackWhatTheParentWrote) {
  const std::uint8_t file[] = {1, 2, 3, 4, 5};
  std::vector<std::uint8_t> block = Block(file, 3, 2);
  const auto job = ReadDecodeRequest(block);
  ASSERT_TRUE(job);
  EXPECT_EQ(std::vector<std::uint8_t>(job->file.begin(), job->file.end()), std::vector<std::uint8_t>(file, file + 5));
  EXPECT_EQ(job->width, 3);
  EXPECT_EQ(job->height, 2);
  EXPECT_EQ(job->pixels.size(), 3u * 2 * 4);
  EXPECT_EQ(job->pixels.data() + job->pixels.size(), block.data() + block.size());
  EXPECT_EQ(DecodeStatusOf(block), kDecodePending);
  SetDecodeStatus(block, kDecodeDone);
  EXPECT_EQ(DecodeStatusOf(block), kDecodeDone);
  EXPECT_TRUE(ReadDecodeRequest(block));  // the status word is not part of the checks
}

TEST(DecodeRequestTest, ClaimsBeyondTheBlockAreRefused) {
  const std::uint8_t file[] = {9, 9, 9};
  const std::vector<std::uint8_t> good = Block(file, 4, 4);
  const auto patched = [&](std::size_t offset, auto value) {
    std::vector<std::uint8_t> b = good;
    std::memcpy(b.data() + offset, &value, sizeof value);
    return b;
  };
  std::vector<std::uint8_t> cases[] = {
      patched(offsetof(DecodeRequestHeader, magic), std::uint32_t{0x12345678}),
      patched(offsetof(DecodeRequestHeader, version), std::uint32_t{2}),
      patched(offsetof(DecodeRequestHeader, width), std::int32_t{5}),      // more pixels than the block has
      patched(offsetof(DecodeRequestHeader, height), std::int32_t{-4}),
      patched(offsetof(DecodeRequestHeader, width), std::int32_t{1 << 20}),  // past the decode limits
      patched(offsetof(DecodeRequestHeader, fileBytes), std::uint64_t{1} << 62),
      patched(offsetof(DecodeRequestHeader, fileBytes), std::uint64_t{70000}),  // past the pixels
      patched(offsetof(DecodeRequestHeader, totalBytes), std::uint64_t{good.size() + 64}),
      std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // the block is shorter than claimed
      std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(ReadDecodeRequest(cases[i])) << i;
  EXPECT_FALSE(LayoutDecodeBlock(0, 16385, 1));
  EXPECT_EQ(DecodeStatusOf(std::span<const std::uint8_t>(good.data(), 8)), kDecodeFailed);
}

TEST(DecoderChildSwitchTest, OnlyTheSwitchWithAHandleNumber) {
  EXPECT_EQ(DecoderChildHandle(DecoderChildArguments(1234)), 1234u);
  EXPECT_EQ(DecoderChildHandle("/decode-picture 18446744073709551"), 18446744073709551u);
  for (const char* bad : {"", "/s", "/decode-picture", "/decode-picture ", "/decode-picture 0", "/decode-picture -5",
                          "/decode-picture 12 34", "/decode-picture 12x", "/DECODE-PICTURE 12", " /decode-picture 12",
                          "/decode-picture 99999999999999999999", "/decode-picture 1234567890123456789012"}) {
    EXPECT_FALSE(DecoderChildHandle(bad)) << bad;
  }
}

TEST(DecoderChildSwitchTest, TestFaultOnlyForMarkedFiles) {
  const std::string marked = "xx vantor-test-fault xx", plain = "xx vantor-test-faul xx";
  const auto bytes = [](const std::string& s) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  EXPECT_EQ(DecoderTestFaultFor("crash", bytes(marked)), DecoderTestFault::Crash);
  EXPECT_EQ(DecoderTestFaultFor("hang", bytes(marked)), DecoderTestFault::Hang);
  EXPECT_EQ(DecoderTestFaultFor("crash", bytes(plain)), DecoderTestFault::None);
  EXPECT_EQ(DecoderTestFaultFor("", bytes(marked)), DecoderTestFault::None);
  EXPECT_EQ(DecoderTestFaultFor("yes", bytes(marked)), DecoderTestFault::None);
}

}  // namespace
}  // namespace vantor::pictures
