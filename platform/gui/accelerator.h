// Accelerator characters of captions: "&Y" marks Y, "&&" is a plain "&".
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zp {

// The marked character in upper case, or 0 when the caption has none.
ZEL_EXPORT char acceleratorOf(std::string_view caption);
// The caption as shown, without the marks ("是 (&Y)" gives "是 (Y)").
ZEL_EXPORT std::string withoutAccelerator(std::string_view caption);

}  // namespace zp
