/*
 * Converts between calendar parts, day-count doubles and text. encodeDate and encodeTime check
 * their parts and yield whole days and a fraction of a day, which a caller adds; decodeDate and
 * decodeTime take the two apart again. formatDateTime decodes a value and walks a format string,
 * and dateToText and timeToText feed it the patterns from formatSettings(). textToDate goes the
 * other way: it takes the field order from the short date pattern and leaves the range check to
 * encodeDate.
 */
#include "platform/sys/datetime.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/sys/clock.h"
#include "platform/sys/format_settings.h"

namespace zp {

namespace {

// Days from 0001-01-01 to 1899-12-31: day 1 of the calendar is 0001-01-01 and
// date-time 0 is 1899-12-30.
constexpr int kDaysToEpoch = 693594;
constexpr double kMillisecondsPerDay = 86400000.0;

// Days in the years before this one, with a leap day every 4 years except in centuries not
// divisible by 400: year 1 gives 0, year 5 gives 4 * 365 + 1 = 1461.
int daysBeforeYear(int year) {
  int y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

int daysBeforeMonth(int year, int month) {
  int days = 0;
  for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
  return days;
}

void appendNumber(std::string& out, int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  out += buffer;
}

// Counts how many times the letter at format[i] repeats (case-insensitive).
size_t runLength(std::string_view format, size_t i) {
  size_t n = 1;
  char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
  while (i + n < format.size() &&
         std::tolower(static_cast<unsigned char>(format[i + n])) == c) {
    ++n;
  }
  return n;
}

bool readNumber(std::string_view text, size_t& i, int& value, int& digits) {
  value = 0;
  digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Digits past the ninth are consumed and counted but not added, so value cannot overflow an
    // int: 1234567890 gives value 123456789 and digits 10.
    if (digits < 9) value = value * 10 + (text[i] - '0');
    ++digits;
    ++i;
  }
  return digits > 0;
}

void skipBlanks(std::string_view text, size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
}

// The order of year, month and day in the short date format: "YMD", "MDY" or "DMY".
std::string dateOrder(std::string_view format) {
  std::string order;
  for (char c : format) {
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only the first occurrence of a letter counts: dd/mm/yyyy gives DMY.
    if ((u == 'Y' || u == 'M' || u == 'D') && order.find(u) == std::string::npos) order += u;
  }
  // The fallback keeps the result at three distinct letters, which textToDate needs when it looks
  // up Y.
  if (order.size() != 3) return "YMD";
  return order;
}

}  // namespace

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool isValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

bool encodeDate(int year, int month, int day, double& out) {
  if (!isValidDate(year, month, day)) return false;
  // 2000-01-01 gives 730119 + 0 + 1 - 693594 = 36526.
  out = daysBeforeYear(year) + daysBeforeMonth(year, month) + day - kDaysToEpoch;
  return true;
}

bool encodeTime(int hour, int minute, int second, int millisecond, double& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    return false;
  }
  out = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMillisecondsPerDay;
  return true;
}

double datePart(double dateTime) { return std::trunc(dateTime); }

// The sign is dropped, so time runs forward from midnight below zero too: -1.25 is day -1 at 0.25,
// or 06:00.
double timePart(double dateTime) { return std::fabs(dateTime - std::trunc(dateTime)); }

DateParts decodeDate(double dateTime) {
  DateParts parts;
  // 0-based count of days since 0001-01-01.
  long days = static_cast<long>(std::trunc(dateTime)) + kDaysToEpoch - 1;
  // A date before 0001-01-01 comes back with all parts zero.
  if (days < 0) return parts;
  // The mean year length gives only an estimate, which the two loops correct against
  // daysBeforeYear. For day 365, which is 0002-01-01, 365 / 365.2425 is cut to 0 and gives year 1;
  // the second loop moves it to 2.
  int year = static_cast<int>(days / 365.2425) + 1;
  while (year > 1 && daysBeforeYear(year) > days) --year;
  while (daysBeforeYear(year + 1) <= days) ++year;
  int dayOfYear = static_cast<int>(days - daysBeforeYear(year));
  int month = 1;
  while (month < 12 && dayOfYear >= daysInMonth(year, month)) {
    dayOfYear -= daysInMonth(year, month);
    ++month;
  }
  parts.year = year;
  parts.month = month;
  parts.day = dayOfYear + 1;
  return parts;
}

TimeParts decodeTime(double dateTime) {
  long ms = std::lround(timePart(dateTime) * kMillisecondsPerDay);
  // Rounding can reach a full day: 0.999999999 gives 86400000, which would read as hour 24. It is
  // held at 23:59:59.999 because decodeDate does not carry into the next day.
  if (ms >= static_cast<long>(kMillisecondsPerDay)) ms = static_cast<long>(kMillisecondsPerDay) - 1;
  TimeParts parts;
  parts.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  parts.second = static_cast<int>(ms % 60);
  ms /= 60;
  parts.minute = static_cast<int>(ms % 60);
  parts.hour = static_cast<int>(ms / 60);
  return parts;
}

std::string formatDateTime(std::string_view format, double dateTime) {
  const FormatSettings& settings = formatSettings();
  DateParts d = decodeDate(dateTime);
  TimeParts t = decodeTime(dateTime);
  std::string out;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t n = runLength(format, i);
    bool letter = lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' ||
                  lower == 'n' || lower == 's';
    if (!letter) {
      out += c == '/' ? settings.dateSeparator : c == ':' ? settings.timeSeparator : c;
      ++i;
      continue;
    }
    // A single letter prints without padding, two or more pad to two digits: month 5 is 5 under m
    // and 05 under mm.
    int width = n >= 2 ? 2 : 1;
    switch (lower) {
      case 'y':
        // Three or more letters print the full year, fewer its last two digits: 2005 or 05.
        if (n >= 3) appendNumber(out, d.year, 4);
        else appendNumber(out, d.year % 100, 2);
        break;
      case 'm': appendNumber(out, d.month, width); break;
      case 'd': appendNumber(out, d.day, width); break;
      case 'h': appendNumber(out, t.hour, width); break;
      case 'n': appendNumber(out, t.minute, width); break;
      case 's': appendNumber(out, t.second, width); break;
    }
    i += n;
  }
  return out;
}

std::string dateToText(double dateTime) {
  return formatDateTime(formatSettings().shortDateFormat, dateTime);
}

std::string timeToText(double dateTime) {
  return formatDateTime(formatSettings().longTimeFormat, dateTime);
}

std::string dateTimeToText(double dateTime) {
  std::string text = dateToText(dateTime);
  if (timePart(dateTime) != 0.0) {
    text += ' ';
    text += timeToText(dateTime);
  }
  return text;
}

bool textToDate(std::string_view text, double& out) {
  const char sep = formatSettings().dateSeparator;
  size_t i = 0;
  int numbers[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int count = 0;
  skipBlanks(text, i);
  while (count < 3) {
    if (!readNumber(text, i, numbers[count], digits[count])) return false;
    ++count;
    skipBlanks(text, i);
    if (i < text.size() && text[i] == sep && count < 3) {
      ++i;
      skipBlanks(text, i);
      continue;
    }
    break;
  }
  skipBlanks(text, i);
  // Leftover text or a lone number is no date.
  if (i != text.size() || count < 2) return false;
  std::string order = dateOrder(formatSettings().shortDateFormat);
  int year = 0, month = 0, day = 0;
  bool yearGiven = count == 3;
  // With two numbers the year drops out of the order, so under DMY the first is the day and the
  // second the month.
  if (!yearGiven) order.erase(order.find('Y'), 1);
  for (int k = 0; k < count; ++k) {
    switch (order[k]) {
      case 'Y': year = numbers[k]; break;
      case 'M': month = numbers[k]; break;
      case 'D': day = numbers[k]; break;
    }
  }
  if (!yearGiven) {
    year = decodeDate(today()).year;
  } else {
    // digits follows the order of the text, so the place of Y in order finds the year's digit
    // count. Years of one or two digits get a century: 49 becomes 2049 and 50 becomes 1950, while
    // 0049 stays year 49.
    int yearDigits = digits[order.find('Y')];
    if (yearDigits <= 2) year += year < 50 ? 2000 : 1900;
  }
  // Month and day are checked only here: February 29 fails in a year that is not a leap year.
  return encodeDate(year, month, day, out);
}

}  // namespace zp
