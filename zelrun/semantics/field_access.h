// Registered database fields: reading them in the lexer and writing them
// from assignments.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sys/export.h"

namespace zel {

class TYacc;

// The field token for a registered script name (value, null mark and
// field-list index in the lexer value); -1 when no registered field takes
// the word; token 0 with the error number set when the field cannot be read.
ZEL_EXPORT int32_t lexRegisteredField(TYacc& y, std::string_view upperWord);

}  // namespace zel
