// Typing into a one-line text field, shared by edits and combo boxes: a
// printable character is added at the end (or replaces the text when all of
// it is selected), Backspace takes off the last character, and the two bytes
// of a Chinese character arrive one after the other. maxLength limits the
// text in bytes (0: no limit) without splitting a character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT LineTyping {
 public:
  // The field's text after `c` is typed into `text`, or nothing when it stays as it is.
  std::optional<std::string> type(unsigned char c, std::string_view text, bool allSelected, int maxLength);
  void reset() { pendingLead_ = 0; }

 private:
  char pendingLead_ = 0;  // the first byte of a Chinese character being typed
};

}  // namespace zp
