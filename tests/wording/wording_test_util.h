// Helpers shared by the wording tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/format_settings.h"
#include "platform/sys/gbk.h"

namespace wording_test {

// GBK results shown as UTF-8, so a failing comparison prints readable text.
inline std::string utf8(std::string_view gbk) { return zp::gbkToUtf8(gbk); }

// Restores the default format settings around each test that changes them.
struct DefaultFormatSettings {
  DefaultFormatSettings() { zp::resetFormatSettings(); }
  ~DefaultFormatSettings() { zp::resetFormatSettings(); }
};

}  // namespace wording_test
