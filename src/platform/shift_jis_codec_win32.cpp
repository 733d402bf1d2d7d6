// Code page 932 through the system's own tables, whatever the system's ANSI code page is.
#include <windows.h>

#include "platform/shift_jis_codec.h"
#include "platform/wide_text_win32.h"

namespace vantor::platform {
namespace {

// Converts both ways through UTF-16, since the Windows calls translate only between a code page
// and wide text. Each direction clears its output, takes empty input as success, measures with a
// first call and converts with a second; text that does not convert gives false.
constexpr UINT kShiftJis = 932;

class Win32ShiftJisCodec final : public ShiftJisCodec {
 public:
  bool ToUtf8(std::string_view shiftJis, std::string& utf8) override {
    utf8.clear();
    // The system call fails on a zero length, so empty text is answered here.
    if (shiftJis.empty()) return true;
    const int length = static_cast<int>(shiftJis.size());
    // The flag makes an invalid sequence fail with 0 instead of being replaced.
    const int n = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, shiftJis.data(), length, nullptr, 0);
    if (n <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    if (MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, shiftJis.data(), length, wide.data(), n) != n) return false;
    utf8 = Narrow(wide);
    return true;
  }

  bool FromUtf8(std::string_view utf8, std::string& shiftJis) override {
    shiftJis.clear();
    if (utf8.empty()) return true;
    const int length = static_cast<int>(utf8.size());
    const int wn = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (wn <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(wn), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), wn);
    BOOL usedDefault = FALSE;
    // Without best-fit mapping, a character the code page lacks sets usedDefault instead of
    // becoming a lookalike, which lets the next line refuse it.
    const int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), wn, nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    shiftJis.assign(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), wn, shiftJis.data(), n, nullptr, &usedDefault);
    return !usedDefault;
  }
};

}  // namespace

ShiftJisCodec& TheShiftJisCodec() {
  static Win32ShiftJisCodec codec;
  return codec;
}

}  // namespace vantor::platform
