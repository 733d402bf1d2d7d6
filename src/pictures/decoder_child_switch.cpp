// Writing and strictly reading the decoding child's command line; see decoder_child_switch.h.
#include "pictures/decoder_child_switch.h"

#include <algorithm>

namespace vantor::pictures {
namespace {

// Turns a handle into the child's arguments and strictly back, and picks the test fault. The space
// that ends the switch is part of the match, so the digits must follow it directly.
constexpr std::string_view kSwitch = "/decode-picture ";
constexpr std::string_view kFaultMark = "vantor-test-fault";

}  // namespace

std::string DecoderChildArguments(std::uint64_t handle) { return std::string(kSwitch) + std::to_string(handle); }

std::optional<std::uint64_t> DecoderChildHandle(std::string_view arguments) {
  if (!arguments.starts_with(kSwitch)) return std::nullopt;
  const std::string_view digits = arguments.substr(kSwitch.size());
  if (digits.empty() || digits.size() > 19) return std::nullopt;  // 19 digits always fit 64 bits
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Each digit shifts the earlier ones up a decimal place: "42" gives 4, then 4 * 10 + 2.
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Zero is refused however many digits spell it, while leading zeros before another number pass:
  // "007" is 7.
  if (value == 0) return std::nullopt;
  return value;
}

DecoderTestFault DecoderTestFaultFor(std::string_view variable, std::span<const std::uint8_t> file) {
  const DecoderTestFault fault = variable == "crash" ? DecoderTestFault::Crash
                                 : variable == "hang" ? DecoderTestFault::Hang
                                                      : DecoderTestFault::None;
  if (fault == DecoderTestFault::None) return fault;
  // The file is searched only once the variable has named a fault, so an ordinary decode skips the
  // scan.
  const bool marked = std::search(file.begin(), file.end(), kFaultMark.begin(), kFaultMark.end()) != file.end();
  return marked ? fault : DecoderTestFault::None;
}

}  // namespace vantor::pictures
