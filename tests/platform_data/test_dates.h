// Dates for test fixtures.
#pragma once

#include "platform/sys/datetime.h"

namespace zptest {

inline double dateOf(int year, int month, int day) {
  double out = 0;
  zp::encodeDate(year, month, day, out);
  return out;
}

}  // namespace zptest
