// Length conversion between the report units, and the double-byte test the
// painters use before they shorten a text.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sys/export.h"
#include "rptframe/layout/report_types.h"

namespace rpt {

// value * numerator / divisor through a 64-bit intermediate, rounded to the
// nearest integer with halves away from zero. -1 when divisor is 0 or the
// result does not fit 32 bits.
ZEL_EXPORT int32_t MulDiv(int32_t value, int32_t numerator, int32_t divisor);

// How many of a unit make an inch; pixels: the given resolution.
ZEL_EXPORT int32_t unitsPerInch(TUnits unit, int32_t dpi);

// Converts a length from one unit to another through pixels at dpi. Pixels to
// pixels gives the value unchanged whatever dpi is. A unit code outside
// TUnits counts as pixels.
ZEL_EXPORT int32_t ConvertUnits(int32_t Value, int32_t DPI, TUnits from, TUnits to);

// True when byte Pos (1-based) of S is the first byte of a double-byte GBK
// character; false for a position outside S.
ZEL_EXPORT bool PosCharIsDBCS(int32_t Pos, std::string_view S);

// A unit by its name ("mmLoMetric") or its number ("1"); -1 otherwise.
ZEL_EXPORT int unitOf(std::string_view name);
ZEL_EXPORT std::string_view unitName(TUnits unit);

}  // namespace rpt
