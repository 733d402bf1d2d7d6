// Scripted MCI answers; a failed command never carries a reply, as the real device layer promises.
#include "fakes/scripted_mci_device.h"

#include <stdexcept>

namespace vantor::fakes {

// Replaces any earlier standing answer for the command; a reply given with a nonzero error is
// dropped.
void ScriptedMciDevice::Answer(const std::string& command, std::int32_t error, std::string reply) {
  standing_[command] = music::MciAnswer{error, error == 0 ? std::move(reply) : std::string()};
}

void ScriptedMciDevice::AnswerOnce(const std::string& command, std::int32_t error, std::string reply) {
  once_[command].push_back(music::MciAnswer{error, error == 0 ? std::move(reply) : std::string()});
}

std::vector<std::string> ScriptedMciDevice::Commands() const {
  std::vector<std::string> out;
  for (const Sent& s : sent_) out.push_back(s.command);
  return out;
}

// The command is logged first, so even a send that throws appears in the log. A throw wins over
// queued answers, and those win over the standing one. The reply is not cut to reply_size, which
// is only recorded.
music::MciAnswer ScriptedMciDevice::SendString(std::string_view command, std::size_t reply_size) {
  sent_.push_back(Sent{std::string(command), reply_size});
  if (throwing_.find(command) != throwing_.end()) throw std::runtime_error("scripted failure");
  // A used-up queue stays in the map, hence the test for empty before falling back to the standing
  // answer.
  if (auto q = once_.find(command); q != once_.end() && !q->second.empty()) {
    music::MciAnswer a = q->second.front();
    q->second.pop_front();
    return a;
  }
  if (auto s = standing_.find(command); s != standing_.end()) return s->second;
  return {};
}

// The call is logged even when it is set to fail.
std::optional<std::string> ScriptedMciDevice::ErrorString(std::int32_t error, std::size_t text_size) {
  error_calls_.emplace_back(error, text_size);
  if (error_string_fails_) return std::nullopt;
  return "description " + std::to_string(error);
}

}  // namespace vantor::fakes
