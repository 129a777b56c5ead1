// The wall clock as a date-time, which a host or a test can fix.
#pragma once

namespace zp {

double now();                 // local date and time
double today();               // local date at midnight
void fixClock(double dateTime);
void releaseClock();

}  // namespace zp
