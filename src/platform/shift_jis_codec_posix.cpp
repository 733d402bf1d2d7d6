// Code page 932 through iconv's "CP932" table (not "SHIFT_JIS", which maps 0x5C to the yen sign
// and would turn every backslash of a path into something else).
#include <iconv.h>


#include "platform/shift_jis_codec.h"

namespace vantor::platform {
namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  out.clear();
  if (in.empty()) return true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string result(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = result.data();
  std::size_t dstLeft = result.size();
  const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  const bool ok = rc != static_cast<std::size_t>(-1) && srcLeft == 0 &&
                  iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return false;
  result.resize(result.size() - dstLeft);
  out = std::move(result);
  return true;
}

class IconvShiftJisCodec final : public ShiftJisCodec {
 public:
  bool ToUtf8(std::string_view shiftJis, std::string& utf8) override {
    return Convert("UTF-8", "CP932", shiftJis, utf8);
  }
  bool FromUtf8(std::string_view utf8, std::string& shiftJis) override {
    return Convert("CP932", "UTF-8", utf8, shiftJis);
  }
};

}  // namespace

ShiftJisCodec& TheShiftJisCodec() {
  static IconvShiftJisCodec codec;
  return codec;
}

}  // namespace vantor::platform
