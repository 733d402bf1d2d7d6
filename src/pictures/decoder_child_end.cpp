// Reading a decoding child's end from its last word; see decoder_child_end.h.
#include "pictures/decoder_child_end.h"

namespace vantor::pictures {

ChildEnd ReadChildEnd(DecodeStatus lastWord, std::uint32_t exitCode) {
  switch (lastWord) {
    case kDecodeDone: return ChildEnd::Decoded;
    case kDecodeFailed: return ChildEnd::Refused;
    case kDecodePending: break;
  }
  // No word in the block: only a child that never got at the block says why by its code.
  return exitCode == kChildBadRequest ? ChildEnd::Refused : ChildEnd::Crashed;
}

}  // namespace vantor::pictures
