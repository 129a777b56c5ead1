/*
 * Cuts appended text so that the target does not grow past kShortStringMax bytes.
 */
#include "zelrun/semantics/value.h"

namespace zel {

void appendShort(std::string& target, std::string_view text) {
  // Without this test the unsigned subtraction below would wrap for an overlong target.
  if (target.size() >= kShortStringMax) return;
  target.append(text.substr(0, kShortStringMax - target.size()));
}

}  // namespace zel
