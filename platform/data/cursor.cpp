#include "platform/data/cursor.h"

#include "platform/sys/gbk.h"

namespace zp {

namespace {

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

Variant trimmedTextCell(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  if (begin == end) return Variant::null();
  return Variant::string(utf8ToGbk(text.substr(begin, end - begin)));
}

}  // namespace zp
