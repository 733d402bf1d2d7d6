// Decoding in a child process, so that no fault inside a system codec can reach the show: the
// program starts itself with the private switch, hands the file over in shared memory and takes
// the pixels back. The time-out runs from the hand-over. A child that crashes, fails, or is still
// at work after the time-out (it is then ended) is a picture that cannot be loaded; the decoder's
// FailureOfLastDecode tells the three apart. The child runs in a job that bounds its memory and
// ends it when the parent goes.
#pragma once

#include <cstdint>
#include <memory>

#include "pictures/picture_loader.h"

namespace vantor::pictures {

inline constexpr std::uint32_t kDecoderTimeoutMs = 20000;
// The child's memory bound on top of the shared block is kDecoderWorkingBytes (picture_header.h).

// `startAhead`: a child is started now and again when the caller rests after a decode, waiting
// for its picture, so that the next decode does not wait for a process to start (the show's pictures come one after
// another; a settings window's preview decodes seldom and starts a child when it needs one).
std::unique_ptr<PictureDecoder> MakeChildProcessDecoder(bool startAhead = false);

// The child's side, run from the program's entry point when DecoderChildHandle() accepted the
// command line; returns the process exit code (0 when the pixels are in place).
int RunDecoderChild(std::uint64_t handle);

}  // namespace vantor::pictures
