// The wall clock as a date-time, which a host or a test can fix.
#pragma once

#include "platform/sys/export.h"

namespace zp {

ZEL_EXPORT double now();                 // local date and time
ZEL_EXPORT double today();               // local date at midnight
ZEL_EXPORT void fixClock(double dateTime);
ZEL_EXPORT void releaseClock();

}  // namespace zp
