#include <cstring>

#include "platform/sys/gbk.h"
#include "zelrun/wording/wording_internal.h"

namespace zel {

// Takes whole characters, a lead byte and its trail byte together, while
// they fit.
void ShortText::appendCut(std::string_view piece) {
  size_t i = 0;
  while (i < piece.size()) {
    const size_t charLength = zp::gbkCharLength(piece, i);
    if (charLength > zp::kShortStringMax - length_) break;
    std::memcpy(text_ + length_, piece.data() + i, charLength);
    length_ += charLength;
    i += charLength;
  }
  cut_ = true;
}

std::string CutToShortString(std::string_view text) {
  ShortText out;
  out.append(text);
  return out.str();
}

}  // namespace zel
