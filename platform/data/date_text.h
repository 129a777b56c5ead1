// Date-time texts the data layer reads and writes: the ISO 8601 forms and
// julian day numbers a database stores, and the display texts of the
// process format settings that users type.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/field_type.h"
#include "platform/sys/export.h"

namespace zp {

// Julian day number of date-time 0 (1899-12-30 00:00).
inline constexpr double kJulianDayOfEpoch = 2415018.5;

// "YYYY-MM-DD", optionally followed by 'T' or a blank and a time; or a time
// alone "HH:MM[:SS[.fff]]". A trailing "Z" is accepted. False when the text
// is none of these or names an impossible date or time.
ZEL_EXPORT bool isoTextToDateTime(std::string_view text, double& out);

// The ISO text a field of a date-time type is stored as: "YYYY-MM-DD" for a
// date, "HH:MM:SS" for a time, both joined by a blank for a date-time; the
// seconds carry ".mmm" when the time has milliseconds.
ZEL_EXPORT std::string dateTimeToIsoText(FieldType type, double dateTime);

// A date-time typed by a user: a date in the short date format, a blank and
// a time "h:n[:s]" with the time separator; either part may stand alone.
ZEL_EXPORT bool displayTextToDateTime(std::string_view text, double& out);

// The display text of a date-time field of the given type: the short date,
// the long time, or the date followed by the time unless it is midnight.
ZEL_EXPORT std::string dateTimeDisplayText(FieldType type, double dateTime);

}  // namespace zp
