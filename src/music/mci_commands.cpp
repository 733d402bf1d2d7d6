// MciSend, MciQuery and CdPlay. The texts handed back are not shown to the user anywhere.
#include "music/mci_commands.h"

#include <optional>

namespace vantor::music {

std::int32_t MciSend(MciDevice& mci, std::string_view command, std::string& text) {
  if (command.empty()) {
    text = "コマンド文字列が指定されていません";
    return kMciEmptyCommand;
  }
  MciAnswer answer = mci.SendString(command, kMciReplyTextSize);
  if (answer.error == 0) {
    text = std::move(answer.reply);
    return 0;
  }
  // A failed command leaves no reply, so the code is looked up in a second call; the fixed text
  // stands in when that gives nothing.
  std::optional<std::string> description = mci.ErrorString(answer.error, kMciErrorTextSize);
  text = description ? std::move(*description) : std::string("Error (文字列が取れません)");
  return answer.error;
}

std::string MciQuery(MciDevice& mci, std::string_view command) {
  std::string last_text;
  const std::int32_t error = MciSend(mci, command, last_text);
  if (error == 0) return last_text;
  // The description in last_text is dropped for a fixed prefix: code 263 gives "Error:263", whose
  // "Err" is what CdAudio::PollOnce looks for to end its polling.
  return "Error:" + std::to_string(error);
}

std::int32_t CdPlay(MciDevice& mci, std::string_view device, std::string_view from, std::string_view to) {
  std::string command = "play ";
  command += device;
  // The inner += yields command itself, so both appends land there: device "cdaudio" and from
  // "2:0:0:0" give "play cdaudio from 2:0:0:0".
  if (!from.empty()) (command += " from ") += from;
  if (!to.empty()) (command += " to ") += to;
  std::string last_text;
  return MciSend(mci, command, last_text);
}

}  // namespace vantor::music
