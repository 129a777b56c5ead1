/*
 * Scans GBK captions byte by byte for "&" marks, stepping over double-byte characters whole so
 * that their second byte is not taken for a character of its own.
 */
#include "platform/gui/accelerator.h"

#include <cctype>

#include "platform/sys/gbk.h"

namespace zp {

char acceleratorOf(std::string_view caption) {
  // Stops before the last byte, since a mark needs a character after it. "A&&B &c" skips the pair
  // and gives 'C'.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    unsigned char c = uint8_t(caption[i]);
    if (isGbkLeadByte(c)) {
      ++i;
      continue;
    }
    if (c != '&') continue;
    unsigned char next = uint8_t(caption[i + 1]);
    if (next == '&') {
      ++i;
      continue;
    }
    return isGbkLeadByte(next) ? 0 : char(std::toupper(next));
  }
  return 0;
}

std::string withoutAccelerator(std::string_view caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    unsigned char c = uint8_t(caption[i]);
    if (gbkCharLength(caption, i) == 2) {
      shown.append(caption.substr(i, 2));
      ++i;
    } else if (c == '&') {
      // A single "&" is dropped, also at the very end of the caption.
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        shown.push_back('&');
        ++i;
      }
    } else {
      shown.push_back(char(c));
    }
  }
  return shown;
}

}  // namespace zp
