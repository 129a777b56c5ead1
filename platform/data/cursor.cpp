/*
 * Turns stored text into trimmed GBK cells, converting only when it holds non-ASCII characters.
 */
#include "platform/data/cursor.h"

#include "platform/sys/gbk.h"

namespace zp {

namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed, and parts of UTF-8
// characters would be trimmed.
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

void appendTrimmedText(std::string_view text, AnyArray& out) {
  size_t begin = 0, end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  std::string_view trimmed = text.substr(begin, end - begin);
  if (trimmed.empty()) {
    out.pushNull();
  } else if (isAscii(trimmed)) {
    out.pushString(trimmed);
  } else {
    out.pushString(utf8ToGbk(trimmed));
  }
}

}  // namespace zp
