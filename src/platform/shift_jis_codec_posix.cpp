// Code page 932 through iconv's "CP932" table (not "SHIFT_JIS", which maps 0x5C to the yen sign
// and would turn every backslash of a path into something else). The two converters are opened
// once and reset before each use; like the rest of the program they serve one thread.
#include <iconv.h>

#include "platform/shift_jis_codec.h"

namespace vantor::platform {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Convert(std::string_view in, std::string& out) {
    out.clear();
    if (in.empty()) return true;
    if (!usable()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string result(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = result.data();
    std::size_t dstLeft = result.size();
    const bool ok = iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && srcLeft == 0 &&
                    iconv(cd_, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    if (!ok) return false;
    result.resize(result.size() - dstLeft);
    out = std::move(result);
    return true;
  }

 private:
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

class IconvShiftJisCodec final : public ShiftJisCodec {
 public:
  bool ToUtf8(std::string_view shiftJis, std::string& utf8) override { return toUtf8_.Convert(shiftJis, utf8); }
  bool FromUtf8(std::string_view utf8, std::string& shiftJis) override { return fromUtf8_.Convert(utf8, shiftJis); }

 private:
  Converter toUtf8_{"UTF-8", "CP932"};
  Converter fromUtf8_{"CP932", "UTF-8"};
};

}  // namespace

ShiftJisCodec& TheShiftJisCodec() {
  static IconvShiftJisCodec codec;
  return codec;
}

}  // namespace vantor::platform
