/*
 * Gives the local time as a date-time, taken from the system clock unless fixClock has set a
 * value; today cuts the fraction off whatever now returns.
 */
#include "platform/sys/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/sys/datetime.h"

namespace zp {

namespace {

std::atomic<bool> clockFixed{false};
std::atomic<double> fixedValue{0.0};

double systemNow() {
  auto tp = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(tp);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  double date = 0, time = 0;
  encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  // encodeTime rejects a second of 60, which a leap second can give.
  encodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms), time);
  return date + time;
}

}  // namespace

double now() { return clockFixed ? fixedValue.load() : systemNow(); }

double today() { return std::trunc(now()); }

void fixClock(double dateTime) {
  // The value goes in before the flag, so a thread that sees the flag set never reads an older
  // value.
  fixedValue = dateTime;
  clockFixed = true;
}

void releaseClock() { clockFixed = false; }

}  // namespace zp
