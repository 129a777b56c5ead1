// The process-wide format settings that date and number texts follow. They
// are global on purpose: a script's TOSTR of a date switches them for every
// later conversion of the process.
#pragma once

#include <string>

#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT FormatSettings {
  std::string shortDateFormat = "yyyy-mm-dd";  // '/' in a format stands for dateSeparator
  char dateSeparator = '-';
  std::string longTimeFormat = "hh:nn:ss";     // ':' stands for timeSeparator
  char timeSeparator = ':';
  char decimalSeparator = '.';
  char thousandSeparator = ',';
};

// The settings in force. Changed only from the thread that runs scripts or
// by the host before any run; readers take them as they are.
ZEL_EXPORT FormatSettings& formatSettings();

// Restores the defaults above (for hosts and tests that want a known state).
ZEL_EXPORT void resetFormatSettings();

}  // namespace zp
