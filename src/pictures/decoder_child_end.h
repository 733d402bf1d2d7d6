// How a decoding child's end reads. Its own last word is the status it writes into the shared
// block before it exits; the exit code alone cannot tell a crash from an answer (under Wine a
// child killed from outside reports 0, and on Windows whoever kills it chooses the code). The
// code counts only where the child could not reach the block to write its word.
#pragma once

#include <cstdint>

#include "pictures/decode_request.h"

namespace vantor::pictures {

// The exit codes the child chooses.
inline constexpr std::uint32_t kChildDecoded = 0;
inline constexpr std::uint32_t kChildRefused = 1;     // the codec gave no pixels of the asked size
inline constexpr std::uint32_t kChildBadRequest = 2;  // no block it could read a request from
inline constexpr std::uint32_t kChildFaulted = 3;     // an exception inside the decoding

enum class ChildEnd {
  Decoded,  // the pixels are in place
  Refused,  // the child's own answer: no picture
  Crashed,  // it ended without a last word: a fault, or a kill from outside
};

ChildEnd ReadChildEnd(DecodeStatus lastWord, std::uint32_t exitCode);

}  // namespace vantor::pictures
