#include "zelrun/parser/scan.h"

#include <charconv>
#include <cstddef>
#include <cstring>

namespace zel::scan {

int32_t numberEnd(std::string_view text, int32_t pos) {
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = pos;
  bool point = false;
  bool digit = false;
  for (; i <= length; ++i) {
    unsigned char c = at(text, i);
    if (isDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // "." on its own (or before a non-digit) is no number.
  return digit ? i - 1 : pos - 1;
}

double numberValue(std::string_view text, int32_t pos, int32_t end) {
  const char* first = text.data() + pos - 1;
  const char* last = text.data() + end;
  // Whole numbers of up to 15 digits (with or without a trailing point) are
  // exact in a double: the common case needs no general conversion.
  constexpr ptrdiff_t kExactDigits = 15;
  const char* digitsEnd = last[-1] == '.' ? last - 1 : last;
  if (digitsEnd - first <= kExactDigits) {
    int64_t whole = 0;
    const char* p = first;
    for (; p < digitsEnd && *p != '.'; ++p) whole = whole * 10 + (*p - '0');
    if (p == digitsEnd) return static_cast<double>(whole);
  }
  double value = 0;
  std::from_chars(first, last, value, std::chars_format::fixed);
  return value;
}

int32_t wordEnd(std::string_view text, int32_t pos) {
  const auto length = static_cast<int32_t>(text.size());
  int32_t last = pos;
  while (last < length && last - pos + 1 < kWordMax && isWordPart(at(text, last + 1))) ++last;
  return last;
}

int32_t literalEnd(std::string_view text, int32_t pos) {
  const auto length = static_cast<int32_t>(text.size());
  const unsigned char quote = at(text, pos);
  for (int32_t i = pos + 1; i <= length; ++i) {
    unsigned char c = at(text, i);
    if (c == quote) return i;
    if (c < 32) return 0;
  }
  return 0;
}

}  // namespace zel::scan
