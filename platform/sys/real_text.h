// The general text of a real number: 15 significant digits, no trailing
// zeros, scientific notation (1E20, 1.5E-7) only for an exponent of 15 or
// more or a magnitude below 0.00001; the locale's decimal separator.
#pragma once

#include <string>

#include "platform/sys/export.h"

namespace zp {

ZEL_EXPORT std::string realToText(double value);

}  // namespace zp
