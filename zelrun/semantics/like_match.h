// The wildcard matcher behind LIKESTR, and the text replacement it uses.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zel {

// Every occurrence of c in text replaced by replacement; left to right, the
// inserted text is not rescanned.
ZEL_EXPORT std::string replaceChar(std::string_view text, char c, std::string_view replacement);
// Every occurrence of a substring; an empty substring replaces nothing.
ZEL_EXPORT std::string replaceChar(std::string_view text, std::string_view sub, std::string_view replacement);

// Whether the whole text matches the whole pattern. "%" and "*" stand for a
// run of bytes, "_" and "?" for one byte; neither can be matched literally.
ZEL_EXPORT bool likeMatch(std::string_view text, std::string_view pattern, bool ignoreCase);

}  // namespace zel
