/*
 * Converts date-times, held as a day number plus a fraction for the time of day, to and from ISO
 * text and the user's display text. The parsing helpers share a position that each moves past what
 * it has read, and both public parsers succeed only if that position ends at the end of the text.
 * They set the result last, so a failed parse leaves the caller's value alone.
 */
#include "platform/data/date_text.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/sys/datetime.h"
#include "platform/sys/format_settings.h"

namespace zp {

namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr int kIsoYearDigits = 4;
constexpr int kIsoPartDigits = 2;
constexpr int kMillisecondDigits = 3;

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between minDigits and maxDigits decimal digits at text[i].
bool readDigits(std::string_view text, size_t& i, int minDigits, int maxDigits, int& value) {
  value = 0;
  int n = 0;
  // Stops after maxDigits and leaves further digits unread, so a five-digit year fails at the '-'
  // expected next. The position has moved even when too few digits were found; callers then give
  // up instead of trying again.
  while (i < text.size() && n < maxDigits && isDigit(text[i])) {
    value = value * 10 + (text[i] - '0');
    ++i;
    ++n;
  }
  return n >= minDigits;
}

bool expect(std::string_view text, size_t& i, char c) {
  if (i >= text.size() || text[i] != c) return false;
  ++i;
  return true;
}

// A fraction of a second ".fff...", rounded to milliseconds.
int readMilliseconds(std::string_view text, size_t& i) {
  if (i >= text.size() || text[i] != '.') return 0;
  ++i;
  double fraction = 0, scale = 0.1;
  while (i < text.size() && isDigit(text[i])) {
    fraction += (text[i] - '0') * scale;
    scale /= 10;
    ++i;
  }
  int ms = static_cast<int>(std::lround(fraction * kMillisecondsPerSecond));
  // Rounding can reach a full second: ".9996" gives 1000, which is cut to 999 because nothing here
  // carries into the seconds. ".1234" simply gives 123.
  return ms >= kMillisecondsPerSecond ? kMillisecondsPerSecond - 1 : ms;
}

// "h:n[:s[.fff]]" with the given separator; hours take one or two digits.
bool readTime(std::string_view text, size_t& i, char separator, int minuteDigits, double& out) {
  // minuteDigits is the fewest digits accepted for minutes and for seconds: with 2, "9:05" passes
  // and "9:5" fails; with 1, both pass.
  int hour = 0, minute = 0, second = 0;
  if (!readDigits(text, i, 1, kIsoPartDigits, hour) || !expect(text, i, separator) ||
      !readDigits(text, i, minuteDigits, kIsoPartDigits, minute)) {
    return false;
  }
  if (i < text.size() && text[i] == separator) {
    ++i;
    if (!readDigits(text, i, minuteDigits, kIsoPartDigits, second)) return false;
  }
  int ms = readMilliseconds(text, i);
  return encodeTime(hour, minute, second, ms, out);
}

bool readIsoDate(std::string_view text, size_t& i, double& out) {
  int year = 0, month = 0, day = 0;
  // Least and most digits are the same for each part, so "2024-1-5" is refused where "2024-01-05"
  // is read.
  return readDigits(text, i, kIsoYearDigits, kIsoYearDigits, year) && expect(text, i, '-') &&
         readDigits(text, i, kIsoPartDigits, kIsoPartDigits, month) && expect(text, i, '-') &&
         readDigits(text, i, kIsoPartDigits, kIsoPartDigits, day) &&
         encodeDate(year, month, day, out);
}

bool looksLikeIsoDate(std::string_view text) {
  // A '-' right after four characters marks a date; in a time such as "10:30" that place holds a
  // digit.
  return text.size() > kIsoYearDigits && text[kIsoYearDigits] == '-';
}

void appendPadded(std::string& out, int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  out += buffer;
}

struct Part {
  int value, width;
};

// Each width is a minimum filled with zeros, so the parts 9, 5 and 0 of width 2 joined by ':' give
// "09:05:00".
void appendJoined(std::string& out, std::initializer_list<Part> parts, char separator) {
  bool first = true;
  for (const Part& part : parts) {
    if (!first) out += separator;
    appendPadded(out, part.value, part.width);
    first = false;
  }
}

void appendIsoDate(std::string& out, double dateTime) {
  DateParts d = decodeDate(dateTime);
  appendJoined(out, {{d.year, kIsoYearDigits}, {d.month, kIsoPartDigits}, {d.day, kIsoPartDigits}}, '-');
}

void appendIsoTime(std::string& out, double dateTime) {
  TimeParts t = decodeTime(dateTime);
  appendJoined(out, {{t.hour, kIsoPartDigits}, {t.minute, kIsoPartDigits}, {t.second, kIsoPartDigits}}, ':');
  // Whole seconds get no fraction; 5 milliseconds are written ".005", since the zeros carry the
  // place value.
  if (t.millisecond != 0) {
    out += '.';
    appendPadded(out, t.millisecond, kMillisecondDigits);
  }
}

}  // namespace

bool isoTextToDateTime(std::string_view text, double& out) {
  text = trimBlanks(text);
  // The mark is only dropped: the time is taken as written, with no shift between zones.
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  size_t i = 0;
  double date = 0, time = 0;
  if (looksLikeIsoDate(text)) {
    if (!readIsoDate(text, i, date)) return false;
    // A date alone leaves time at 0, which is midnight. Once a 'T' or blank follows, a complete
    // time must follow too.
    if (i < text.size()) {
      if (text[i] != 'T' && text[i] != ' ') return false;
      ++i;
      if (!readTime(text, i, ':', kIsoPartDigits, time)) return false;
    }
  } else if (!readTime(text, i, ':', kIsoPartDigits, time)) {
    return false;
  }
  // Refuses leftovers, such as the "x" in "2024-01-05 10:30x".
  if (i != text.size()) return false;
  // Before the epoch the time of day still counts forward from midnight.
  out = date < 0 ? date - time : date + time;
  return true;
}

std::string dateTimeToIsoText(FieldType type, double dateTime) {
  std::string out;
  if (type != FieldType::Time) appendIsoDate(out, dateTime);
  if (type == FieldType::Date) return out;
  // The blank is added only if a date was written, so a Time field starts directly with its hour.
  if (!out.empty()) out += ' ';
  appendIsoTime(out, dateTime);
  return out;
}

bool displayTextToDateTime(std::string_view text, double& out) {
  text = trimBlanks(text);
  const char separator = formatSettings().timeSeparator;
  size_t colon = text.find(separator);
  // The time begins after the last blank before the first separator. In "2024-01-05 9:30" with ':'
  // as separator, that blank is at 10 and the time starts at 11. Without a separator the whole
  // text is a date; with a separator but no blank before it, the whole text is a time.
  size_t timeStart = colon == std::string_view::npos ? text.size() : text.rfind(' ', colon);
  if (colon != std::string_view::npos) timeStart = timeStart == std::string_view::npos ? 0 : timeStart + 1;
  std::string_view datePartText = trimBlanks(text.substr(0, timeStart));
  std::string_view timePartText = text.substr(timeStart);
  double date = 0, time = 0;
  // Empty or all-blank input ends here; otherwise it would pass both checks below and come out as
  // date-time 0.
  if (datePartText.empty() && timePartText.empty()) return false;
  if (!datePartText.empty() && !textToDate(datePartText, date)) return false;
  if (!timePartText.empty()) {
    size_t i = 0;
    if (!readTime(timePartText, i, separator, 1, time) || i != timePartText.size()) return false;
  }
  // Day -2 at 06:00 is -2.25; adding the fraction would give -1.75, which belongs to day -1.
  out = date < 0 ? date - time : date + time;
  return true;
}

std::string dateTimeDisplayText(FieldType type, double dateTime) {
  switch (type) {
    case FieldType::Date: return dateToText(dateTime);
    case FieldType::Time: return timeToText(dateTime);
    default: return dateTimeToText(dateTime);
  }
}

}  // namespace zp
