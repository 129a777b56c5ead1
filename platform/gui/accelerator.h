// Accelerator characters of captions: "&Y" marks Y, "&&" is a plain "&".
#pragma once

#include <string>
#include <string_view>

namespace zp {

// The marked character in upper case, or 0 when the caption has none.
char acceleratorOf(std::string_view caption);
// The caption as shown, without the marks ("是 (&Y)" gives "是 (Y)").
std::string withoutAccelerator(std::string_view caption);

}  // namespace zp
