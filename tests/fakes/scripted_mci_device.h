// An MCI device for tests: answers each command string as scripted (unscripted ones succeed with
// an empty reply) and records every command with the reply buffer size it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "music/mci_device.h"

namespace vantor::fakes {

class ScriptedMciDevice final : public music::MciDevice {
 public:
  struct Sent {
    std::string command;
    std::size_t reply_size;
    bool operator==(const Sent&) const = default;
  };

  // Every send of command from now on gets this answer.
  void Answer(const std::string& command, std::int32_t error, std::string reply = "");
  // The next sends of command get these answers in turn, before the standing answer.
  void AnswerOnce(const std::string& command, std::int32_t error, std::string reply = "");
  // Sending command throws std::runtime_error.
  void ThrowOn(const std::string& command) { throwing_.insert(command); }
  // ErrorString fails from now on (by default it describes code N as "description N").
  void FailErrorString() { error_string_fails_ = true; }

  std::vector<std::string> Commands() const;
  const std::vector<Sent>& sent() const { return sent_; }
  const std::vector<std::pair<std::int32_t, std::size_t>>& error_string_calls() const { return error_calls_; }
  void ClearLog() { sent_.clear(); }

  music::MciAnswer SendString(std::string_view command, std::size_t reply_size) override;
  std::optional<std::string> ErrorString(std::int32_t error, std::size_t text_size) override;

 private:
  std::map<std::string, music::MciAnswer, std::less<>> standing_;
  std::map<std::string, std::deque<music::MciAnswer>, std::less<>> once_;
  std::set<std::string, std::less<>> throwing_;
  bool error_string_fails_ = false;
  std::vector<Sent> sent_;
  std::vector<std::pair<std::int32_t, std::size_t>> error_calls_;
};

}  // namespace vantor::fakes
