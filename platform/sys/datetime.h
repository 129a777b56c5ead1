// Date-time values as days since 1899-12-30 (the fraction is the time of
// day), their encoding, decoding and texts under the process format settings.
#pragma once

#include <string>
#include <string_view>

namespace zp {

struct DateParts {
  int year = 0, month = 0, day = 0;
};

struct TimeParts {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
// Year 1 to 9999, month 1 to 12, day within the month.
bool isValidDate(int year, int month, int day);

// False (and out untouched) when the parts do not form a valid date.
bool encodeDate(int year, int month, int day, double& out);
bool encodeTime(int hour, int minute, int second, int millisecond, double& out);
DateParts decodeDate(double dateTime);
TimeParts decodeTime(double dateTime);

// The whole days of a date-time (the date part, toward minus infinity as the
// calendar runs) and its time of day.
double datePart(double dateTime);
double timePart(double dateTime);

// Texts under formatSettings(): date, long time, and the date followed by a
// blank and the long time unless the time is exactly midnight.
std::string formatDateTime(std::string_view format, double dateTime);
std::string dateToText(double dateTime);
std::string timeToText(double dateTime);
std::string dateTimeToText(double dateTime);

// Reads a date written in the order of the short date format with the date
// separator (two numbers take the current year). False when it does not.
bool textToDate(std::string_view text, double& out);

}  // namespace zp
