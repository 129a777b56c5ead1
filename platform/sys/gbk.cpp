#include "platform/sys/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace zp {

namespace {

// One iconv descriptor per direction and thread: iconv_t is not thread-safe,
// and opening one per call costs more than the conversion of a short text.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string convert(std::string_view in) {
    std::string out;
    out.reserve(in.size() * 3 / 2 + 4);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[512];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (rc == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        // Invalid or truncated sequence: replace one byte and go on.
        out.push_back('?');
        ++src;
        --srcLeft;
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool isAscii(std::string_view text) {
  // Eight bytes at a time, the last eight overlapping those before: no high
  // bit in any of them.
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  const size_t size = text.size();
  if (size < sizeof(uint64_t)) {
    for (unsigned char c : text) {
      if (c & 0x80) return false;
    }
    return true;
  }
  auto word = [&](size_t at) {
    uint64_t w;
    std::memcpy(&w, text.data() + at, sizeof w);
    return w;
  };
  uint64_t seen = word(size - sizeof(uint64_t));
  for (size_t i = 0; i + sizeof(uint64_t) <= size && !(seen & kHighBits); i += sizeof(uint64_t)) seen |= word(i);
  return !(seen & kHighBits);
}

std::string gbkToUtf8(std::string_view gbk) {
  if (isAscii(gbk)) return std::string(gbk);
  thread_local Converter converter("UTF-8", "GB18030");
  return converter.convert(gbk);
}

std::string utf8ToGbk(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  thread_local Converter converter("GBK", "UTF-8");
  return converter.convert(utf8);
}

}  // namespace zp
