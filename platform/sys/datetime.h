// Date-time values as days since 1899-12-30 (the fraction is the time of
// day), their encoding, decoding and texts under the process format settings.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT DateParts {
  int year = 0, month = 0, day = 0;
};

struct ZEL_EXPORT TimeParts {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

ZEL_EXPORT bool isLeapYear(int year);
ZEL_EXPORT int daysInMonth(int year, int month);
// Year 1 to 9999, month 1 to 12, day within the month.
ZEL_EXPORT bool isValidDate(int year, int month, int day);

// False (and out untouched) when the parts do not form a valid date.
ZEL_EXPORT bool encodeDate(int year, int month, int day, double& out);
ZEL_EXPORT bool encodeTime(int hour, int minute, int second, int millisecond, double& out);
ZEL_EXPORT DateParts decodeDate(double dateTime);
ZEL_EXPORT TimeParts decodeTime(double dateTime);

// The whole days of a date-time (the date part, toward minus infinity as the
// calendar runs) and its time of day.
ZEL_EXPORT double datePart(double dateTime);
ZEL_EXPORT double timePart(double dateTime);

// Texts under formatSettings(): date, long time, and the date followed by a
// blank and the long time unless the time is exactly midnight.
ZEL_EXPORT std::string formatDateTime(std::string_view format, double dateTime);
ZEL_EXPORT std::string dateToText(double dateTime);
ZEL_EXPORT std::string timeToText(double dateTime);
ZEL_EXPORT std::string dateTimeToText(double dateTime);

// Reads a date written in the order of the short date format with the date
// separator (two numbers take the current year). False when it does not.
ZEL_EXPORT bool textToDate(std::string_view text, double& out);

}  // namespace zp
