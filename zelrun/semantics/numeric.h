// Conversions of script numbers that must not overflow.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace zel {

// Truncates toward zero to a 64-bit integer, saturating outside its range
// (NaN gives 0), as a conversion the platform never traps on.
inline int64_t truncToInt64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

// Truncates toward zero to a 32-bit integer, saturating.
inline int32_t truncToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

}  // namespace zel
