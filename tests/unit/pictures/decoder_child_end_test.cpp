// A decoding child's end is read from its last word in the block: a child killed from outside
// (exit code 0 under Wine, the killer's code on Windows) or one that faulted left none and
// crashed, whatever its code says; only a child that never reached the block speaks by its code.
#include "pictures/decoder_child_end.h"

#include <gtest/gtest.h>

namespace vantor::pictures {
namespace {

TEST(DecoderChildEndTest, TheLastWordDecidesNotTheExitCode) {
  struct Case {
    const char* what;
    DecodeStatus lastWord;
    std::uint32_t exitCode;
    ChildEnd end;
  };
  const Case cases[] = {
      {"decoded", kDecodeDone, kChildDecoded, ChildEnd::Decoded},
      {"killed after its word, before its exit", kDecodeDone, 1, ChildEnd::Decoded},
      {"refused", kDecodeFailed, kChildRefused, ChildEnd::Refused},
      {"a request it could not read", kDecodeFailed, kChildBadRequest, ChildEnd::Refused},
      {"no block it could map", kDecodePending, kChildBadRequest, ChildEnd::Refused},
      {"killed from outside under Wine", kDecodePending, 0, ChildEnd::Crashed},
      {"killed from outside with the refusal's code", kDecodePending, kChildRefused, ChildEnd::Crashed},
      {"its fault filter", kDecodePending, kChildFaulted, ChildEnd::Crashed},
      {"an access violation's code", kDecodePending, 0xC0000005u, ChildEnd::Crashed},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadChildEnd(c.lastWord, c.exitCode), c.end) << c.what;
}

}  // namespace
}  // namespace vantor::pictures
