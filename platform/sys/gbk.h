// The one pair of conversions between the libraries' GBK text and UTF-8,
// used only at the edges (drawing, font names, command-line input and output).
#pragma once

#include <string>
#include <string_view>

namespace zp {

// Bytes that do not convert are replaced by '?' rather than dropped, so
// lengths and positions stay recognisable in what a user sees.
std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);

// True when byte c can start a two-byte GBK character.
inline bool isGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace zp
