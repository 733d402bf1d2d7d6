// The Media Control Interface as the music logic sees it: command strings in, reply text and error
// code out. Replies are cut to the reply buffer's size the caller names, as the system does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::music {

struct MciAnswer {
  std::int32_t error = 0;  // 0 = success, otherwise the system's error code
  std::string reply;       // up to the first null character; empty when the command failed
};

class MciDevice {
 public:
  virtual ~MciDevice() = default;
  // Sends one command string with a null callback window and no wait or notify flag. reply_size is
  // the reply buffer's size in characters (0: no buffer).
  virtual MciAnswer SendString(std::string_view command, std::size_t reply_size) = 0;
  // The description of an error code, read into a buffer of text_size characters; nullopt when the
  // system cannot give one.
  virtual std::optional<std::string> ErrorString(std::int32_t error, std::size_t text_size) = 0;
};

}  // namespace vantor::music
