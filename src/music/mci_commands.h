// A small command layer over MCI that turns every answer into text: the reply on success, the
// system's description (or a fixed text) on failure. Used by the audio CD polling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "music/mci_device.h"

namespace vantor::music {

inline constexpr std::size_t kMciReplyTextSize = 512;
inline constexpr std::size_t kMciErrorTextSize = 256;
inline constexpr std::int32_t kMciEmptyCommand = -1;

// Sends command; text receives the reply or an error text. Returns the error code, 0 on success,
// kMciEmptyCommand (nothing sent) for an empty command.
std::int32_t MciSend(MciDevice& mci, std::string_view command, std::string& text);
// The reply on success, otherwise "Error:" and the error code in decimal.
std::string MciQuery(MciDevice& mci, std::string_view command);
// "play DEVICE[ from FROM][ to TO]"; empty positions are left out. Returns MciSend's code.
std::int32_t CdPlay(MciDevice& mci, std::string_view device, std::string_view from, std::string_view to);

}  // namespace vantor::music
