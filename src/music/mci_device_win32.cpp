// MciDevice over mciSendStringW / mciGetErrorStringW. The reply buffer has exactly the size the
// caller names; the command is cut at an embedded null character, as any C string is.
#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "music/music_win32.h"
#include "platform/wide_text_win32.h"

namespace vantor::music {
namespace {

std::string TextUpToNull(const std::vector<wchar_t>& buffer) {
  std::size_t n = 0;
  while (n < buffer.size() && buffer[n] != L'\0') ++n;
  return platform::Narrow(std::wstring_view(buffer.data(), n));
}

class Win32MciDevice final : public MciDevice {
 public:
  MciAnswer SendString(std::string_view command, std::size_t reply_size) override {
    const std::wstring wide = platform::Widen(command);
    std::vector<wchar_t> reply(reply_size, L'\0');
    MciAnswer answer;
    answer.error = static_cast<std::int32_t>(mciSendStringW(
        wide.c_str(), reply_size ? reply.data() : nullptr, static_cast<UINT>(reply_size), nullptr));
    if (answer.error == 0) answer.reply = TextUpToNull(reply);
    return answer;
  }

  std::optional<std::string> ErrorString(std::int32_t error, std::size_t text_size) override {
    std::vector<wchar_t> text(text_size, L'\0');
    if (text_size == 0 ||
        !mciGetErrorStringW(static_cast<MCIERROR>(error), text.data(), static_cast<UINT>(text_size)))
      return std::nullopt;
    return TextUpToNull(text);
  }
};

}  // namespace

std::unique_ptr<MciDevice> MakeWin32MciDevice() { return std::make_unique<Win32MciDevice>(); }

}  // namespace vantor::music
