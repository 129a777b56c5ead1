// The one pair of conversions between the libraries' GBK text and UTF-8,
// used only at the edges (drawing, font names, command-line input and output).
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zp {

// Bytes that do not convert are replaced by '?' rather than dropped, so
// lengths and positions stay recognisable in what a user sees.
ZEL_EXPORT std::string gbkToUtf8(std::string_view gbk);
ZEL_EXPORT std::string utf8ToGbk(std::string_view utf8);
// True when every byte is ASCII: the same text in GBK and UTF-8.
ZEL_EXPORT bool isAscii(std::string_view text);

// True when byte c can start a two-byte GBK character.
inline bool isGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Bytes of the character that starts at text[i] (i < text.size()): 2 for a
// lead byte with a byte after it, else 1. A lead byte at the very end is a
// character of its own.
inline size_t gbkCharLength(std::string_view text, size_t i) {
  return isGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Bytes of the longest start of text that has at most limit bytes and does
// not end inside a character.
inline size_t gbkFittingLength(std::string_view text, size_t limit) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = gbkCharLength(text, i);
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

// The limit of a short string, the texts of at most 255 bytes that the
// report context, the voucher text, the wording results and the record
// fields of the definitions hold.
constexpr size_t kShortStringMax = 255;

}  // namespace zp
