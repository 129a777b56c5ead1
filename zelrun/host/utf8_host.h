// A UTF-8 door to the interpreter for hosts that keep their texts in UTF-8.
// The interpreter itself speaks GBK (every text it handles is GBK); these
// calls convert the script on the way in and the result on the way out, so
// such a host never converts by hand. Characters that GBK cannot hold
// arrive as '?' in the script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "zelrun/host/yacc.h"

namespace zel {

struct ZEL_EXPORT Utf8RunResult {
  int32_t ret = 0;     // 0 success, -1 error (as TYacc::parse)
  int32_t kind = -1;   // the value kind, or the error number when ret is -1
  std::string text;    // the result text or the error message, in UTF-8
  zp::Variant value;   // the result value; a string value is in UTF-8 too
};

// One run of a UTF-8 script on the host's interpreter.
ZEL_EXPORT Utf8RunResult parseUtf8(TYacc& yacc, std::string_view utf8Script);

// One run on a fresh interpreter of the given mode, as ZelParse1 does.
ZEL_EXPORT Utf8RunResult parseUtf8(std::string_view utf8Script, int32_t mode = kModeBase);

}  // namespace zel
