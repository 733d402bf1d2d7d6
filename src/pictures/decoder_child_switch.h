// The private command line with which the program starts itself as a picture-decoding child:
// "/decode-picture N", N the decimal value of the handle the child inherited: the pipe on which
// it is handed its shared memory.
// Anything else, extra text included, is not the switch. And the fault that only tests ask
// for: with VANTOR_TEST_DECODER_FAULT set to "crash" or "hang" in the child's environment, a
// file that carries the text "vantor-test-fault" makes the child crash or hang, so that tests
// can show that the show lives through both.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantor::pictures {

std::string DecoderChildArguments(std::uint64_t handle);
std::optional<std::uint64_t> DecoderChildHandle(std::string_view arguments);

enum class DecoderTestFault { None, Crash, Hang };
inline constexpr char kDecoderTestFaultVariable[] = "VANTOR_TEST_DECODER_FAULT";
DecoderTestFault DecoderTestFaultFor(std::string_view variable, std::span<const std::uint8_t> file);

}  // namespace vantor::pictures
