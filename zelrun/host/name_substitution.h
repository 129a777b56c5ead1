// Name substitution of report formulas: the host's name list (lines
// name=value) replaces whole-word occurrences of each name in the script.
#pragma once

#include <string>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"

namespace zel {

// Applies the lines from the last to the first, each to the result of the
// previous one. A line needs a name of at least one character before its
// first "="; neither name nor value is trimmed. An occurrence is a whole word
// when neither neighbour is an ASCII letter or digit, a byte from 0xA1 to
// 0xFE or a double quote (so "_" and "'" do not protect a name).
ZEL_EXPORT std::string substituteNames(const std::string& script, const zp::StringList& names);

}  // namespace zel
