/*
 * Converts values between the native form a field stores and the types callers read or write.
 * Writes switch on the family of the declared type and leave range checks and the choice of
 * variant to the native helpers; variantToFieldValue picks the matching write from the variant's
 * own type. Reads answer null first, then switch on the effective type, so that an unknown field
 * goes by the variant it holds. Nothing is kept between calls, but parsing a real depends on the
 * current format settings. Refused conversions throw DataError.
 */
#include "platform/data/field_value.h"

#include <charconv>
#include <cmath>

#include "platform/data/data_error.h"
#include "platform/data/date_text.h"
#include "platform/sys/datetime.h"
#include "platform/sys/format_settings.h"
#include "platform/sys/real_text.h"

namespace zp {

namespace {

// 2^63: the first double beyond the int64 range.
constexpr double kInt64Limit = 9223372036854775808.0;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The argument completes the sentence after "cannot", as in "Field 'Born' of type date cannot be
// read as an integer". Being noreturn lets the switches below end in this call without returning a
// value.
[[noreturn]] void refuseConversion(FieldSpec field, const char* what) {
  throw DataError("Field " + quoted(field.name) + " of type " + fieldTypeName(field.type) +
                  " cannot " + what);
}

[[noreturn]] void refuseText(FieldSpec field, std::string_view text, const char* kind) {
  throw DataError(quoted(text) + " is not a valid " + kind + " value for field " + quoted(field.name));
}

// An unknown field converts as the type its variant naturally has.
FieldType effectiveType(FieldSpec field, const Variant& value) {
  // A declared type wins even when the variant is of another kind; the variant decides for Unknown
  // fields alone.
  if (field.type != FieldType::Unknown) return field.type;
  switch (value.type()) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte:
    case VarType::Int64: return FieldType::LargeInt;
    case VarType::Single:
    case VarType::Double: return FieldType::Float;
    case VarType::Currency: return FieldType::Currency;
    case VarType::Date: return FieldType::DateTime;
    case VarType::Boolean: return FieldType::Boolean;
    case VarType::String:
    case VarType::OleStr: return FieldType::String;
    case VarType::ByteArray: return FieldType::Blob;
    // Unknown belongs to the family Other, which the reading functions refuse. Empty and Null
    // would come here too, but the readers return before asking.
    default: return FieldType::Unknown;
  }
}

FieldFamily familyOf(FieldSpec field, const Variant& value) {
  return fieldFamily(effectiveType(field, value));
}

// Strips spaces and nothing else, so a tab or line break around a number makes its parsing fail.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool parseInteger(std::string_view text, int64_t& out) {
  text = trimBlanks(text);
  // from_chars takes a minus sign but no plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: "12abc" and "1.5" both stop early and are refused. Overflow is
  // reported through the error code.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseReal(std::string_view text, double& out) {
  // Works on a copy, because the decimal separator is rewritten before parsing.
  std::string normal(trimBlanks(text));
  if (!normal.empty() && normal.front() == '+') normal.erase(0, 1);
  for (char& c : normal) {
    // from_chars knows only the point, whatever the locale. With a comma as separator "3,5"
    // becomes "3.5", and "3.5" is still accepted.
    if (c == formatSettings().decimalSeparator) c = '.';
  }
  auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), out);
  return error == std::errc() && end == normal.data() + normal.size() && !normal.empty();
}

// The first character after leading spaces decides alone: "True", "yes" and "10" are true, "no"
// and "0" are false, "-1" is refused.
bool parseBoolean(std::string_view text, bool& out) {
  text = trimBlanks(text);
  if (text.empty()) return false;
  switch (text.front()) {
    case 'T': case 't': case 'Y': case 'y': case '1': out = true; return true;
    case 'F': case 'f': case 'N': case 'n': case '0': out = false; return true;
    default: return false;
  }
}

Variant nativeInteger(FieldSpec field, int64_t value) {
  IntegerRange range = integerRange(field.type);
  // Must come before the narrowing casts below, which would silently change a value that does not
  // fit: 70000 for a small integer is refused here, as the limit is 32767.
  if (value < range.min || value > range.max) {
    throw DataError("Value " + std::to_string(value) + " is out of range for field " + quoted(field.name));
  }
  switch (field.type) {
    case FieldType::SmallInt: return Variant::smallInt(static_cast<int16_t>(value));
    case FieldType::Integer:
    // Word shares the 32-bit variant because its upper values, up to 65535, do not fit a signed
    // 16-bit one.
    case FieldType::Word: return Variant::integer(static_cast<int32_t>(value));
    default: return Variant::int64(value);
  }
}

Variant nativeReal(FieldSpec field, double value) {
  return field.type == FieldType::Currency ? Variant::currency(value) : Variant::real(value);
}

// Cuts the value down to what the field's type keeps at the time of writing, so the stored variant
// already has its final form.
Variant nativeDateTime(FieldSpec field, double value) {
  switch (field.type) {
    case FieldType::Date: return Variant::date(datePart(value));
    case FieldType::Time: return Variant::date(timePart(value));
    default: return Variant::date(value);
  }
}

int64_t roundToInteger(FieldSpec field, double value) {
  // 2.5 gives 2 and 3.5 gives 4.
  double rounded = std::nearbyint(value);  // the default rounding mode: ties to even
  // Written as a negated "in range" test so that NaN, which fails both comparisons, is refused
  // too. It guards the cast below, which is undefined for values outside int64. The lower limit
  // itself is allowed, the upper one is not.
  if (!(rounded >= -kInt64Limit && rounded < kInt64Limit)) {
    throw DataError("Value " + realToText(value) + " is out of range for field " + quoted(field.name));
  }
  return static_cast<int64_t>(rounded);
}

}  // namespace

Variant integerToFieldValue(FieldSpec field, int64_t value) {
  switch (fieldFamily(field.type)) {
    case FieldFamily::Text: return Variant::string(std::to_string(value));
    case FieldFamily::Integer: return nativeInteger(field, value);
    case FieldFamily::Real: return nativeReal(field, static_cast<double>(value));
    case FieldFamily::Boolean: return Variant::boolean(value != 0);
    case FieldFamily::Other: return Variant::int64(value);
    // Date-times and byte contents refuse integers, although a date-time field accepts the same
    // number given as a real.
    default: refuseConversion(field, "be assigned an integer");
  }
}

Variant realToFieldValue(FieldSpec field, double value) {
  switch (fieldFamily(field.type)) {
    case FieldFamily::Text: return Variant::string(realToText(value));
    // Two limits apply in turn: int64 while rounding, then the field's own range. For a small
    // integer field 32767.5 rounds to 32768 and is then refused.
    case FieldFamily::Integer: return nativeInteger(field, roundToInteger(field, value));
    case FieldFamily::Real: return nativeReal(field, value);
    case FieldFamily::DateTime: return nativeDateTime(field, value);
    case FieldFamily::Other: return Variant::real(value);
    default: refuseConversion(field, "be assigned a real number");
  }
}

Variant textToFieldValue(FieldSpec field, std::string_view value) {
  FieldFamily family = fieldFamily(field.type);
  // Text, unknown and byte fields return before the blank test below, so they store even an empty
  // or all-space text as given instead of becoming null.
  if (family == FieldFamily::Text || family == FieldFamily::Other) return Variant::string(std::string(value));
  if (family == FieldFamily::Bytes) return Variant::bytes(ByteArray(value.begin(), value.end()));
  // For the remaining types a blank text means no value. Without this test the parsers would
  // refuse it as invalid.
  if (trimBlanks(value).empty()) return Variant::null();
  switch (family) {
    case FieldFamily::Integer: {
      int64_t n = 0;
      if (!parseInteger(value, n)) refuseText(field, value, "integer");
      return nativeInteger(field, n);
    }
    case FieldFamily::Real: {
      double d = 0;
      if (!parseReal(value, d)) refuseText(field, value, "number");
      return nativeReal(field, d);
    }
    case FieldFamily::Boolean: {
      bool b = false;
      if (!parseBoolean(value, b)) refuseText(field, value, "boolean");
      return Variant::boolean(b);
    }
    default: {
      double d = 0;
      // The ISO form is tried only when the display form does not match.
      if (!displayTextToDateTime(value, d) && !isoTextToDateTime(value, d)) refuseText(field, value, "date and time");
      return nativeDateTime(field, d);
    }
  }
}

Variant booleanToFieldValue(FieldSpec field, bool value) {
  switch (fieldFamily(field.type)) {
    case FieldFamily::Text: return Variant::string(value ? kBooleanTrueText : kBooleanFalseText);
    case FieldFamily::Integer: return nativeInteger(field, value ? 1 : 0);
    case FieldFamily::Boolean:
    case FieldFamily::Other: return Variant::boolean(value);
    // Reals are refused here as well, so a boolean can go into an integer field but not into a
    // float or currency one.
    default: refuseConversion(field, "be assigned a boolean");
  }
}

Variant dateTimeToFieldValue(FieldSpec field, double value) {
  switch (fieldFamily(field.type)) {
    case FieldFamily::Text: return Variant::string(dateTimeToText(value));
    // Real fields take the date-time's underlying number; integer fields refuse it.
    case FieldFamily::Real: return nativeReal(field, value);
    case FieldFamily::DateTime: return nativeDateTime(field, value);
    case FieldFamily::Other: return Variant::date(value);
    default: refuseConversion(field, "be assigned a date and time");
  }
}

Variant bytesToFieldValue(FieldSpec field, ByteArray value) {
  switch (fieldFamily(field.type)) {
    // The bytes become the text unchanged, with no character set conversion.
    case FieldFamily::Text: return Variant::string(std::string(value.begin(), value.end()));
    case FieldFamily::Bytes:
    case FieldFamily::Other: return Variant::bytes(std::move(value));
    default: refuseConversion(field, "be assigned bytes");
  }
}

Variant variantToFieldValue(FieldSpec field, const Variant& value) {
  switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: return Variant::null();
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte:
    // The integer kinds all widen to int64 first, which leaves the range check to one place,
    // nativeInteger.
    case VarType::Int64: return integerToFieldValue(field, value.asInt64());
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return realToFieldValue(field, value.asReal());
    case VarType::Date: return dateTimeToFieldValue(field, value.asReal());
    case VarType::Boolean: return booleanToFieldValue(field, value.asBool());
    case VarType::String:
    case VarType::OleStr: return textToFieldValue(field, value.asString());
    case VarType::ByteArray: return bytesToFieldValue(field, value.asBytes());
  }
  // A variant type that no case handles is stored as null, not refused.
  return Variant::null();
}

int64_t fieldValueAsInteger(FieldSpec field, const Variant& value) {
  // Must precede the switch: an unknown field holding null has no usable family and would be
  // refused instead of giving 0.
  if (value.isEmptyOrNull()) return 0;
  switch (familyOf(field, value)) {
    case FieldFamily::Integer: return value.asInt64();
    // Rounds by the same rule as writing a real to an integer field, but checks only the int64
    // range.
    case FieldFamily::Real: return roundToInteger(field, value.asReal());
    case FieldFamily::Text: {
      int64_t n = 0;
      if (!parseInteger(value.asString(), n)) refuseText(field, value.asString(), "integer");
      return n;
    }
    default: refuseConversion(field, "be read as an integer");
  }
}

double fieldValueAsReal(FieldSpec field, const Variant& value) {
  if (value.isEmptyOrNull()) return 0;
  switch (familyOf(field, value)) {
    case FieldFamily::Integer:
    case FieldFamily::Real:
    // Date-times read as their underlying number here, while fieldValueAsInteger refuses them.
    case FieldFamily::DateTime: return value.asReal();
    case FieldFamily::Text: {
      double d = 0;
      if (!parseReal(value.asString(), d)) refuseText(field, value.asString(), "number");
      return d;
    }
    default: refuseConversion(field, "be read as a number");
  }
}

std::string fieldValueAsText(FieldSpec field, const Variant& value) {
  if (value.isEmptyOrNull()) return {};
  // The exact type is kept, not just the family, because the display text of a date-time depends
  // on it.
  FieldType type = effectiveType(field, value);
  switch (fieldFamily(type)) {
    case FieldFamily::Text: return value.asString();
    case FieldFamily::Integer: return std::to_string(value.asInt64());
    case FieldFamily::Real: return realToText(value.asReal());
    case FieldFamily::Boolean: return value.asBool() ? kBooleanTrueText : kBooleanFalseText;
    case FieldFamily::DateTime: return dateTimeDisplayText(type, value.asReal());
    // The two iterators come from separate calls, which works only while asBytes returns a
    // reference to the same array.
    case FieldFamily::Bytes: return std::string(value.asBytes().begin(), value.asBytes().end());
    default: refuseConversion(field, "be read as text");
  }
}

bool fieldValueAsBoolean(FieldSpec field, const Variant& value) {
  if (value.isEmptyOrNull()) return false;
  switch (familyOf(field, value)) {
    case FieldFamily::Boolean:
    case FieldFamily::Integer: return value.asBool();
    case FieldFamily::Text: {
      bool b = false;
      if (!parseBoolean(value.asString(), b)) refuseText(field, value.asString(), "boolean");
      return b;
    }
    default: refuseConversion(field, "be read as a boolean");
  }
}

double fieldValueAsDateTime(FieldSpec field, const Variant& value) {
  if (value.isEmptyOrNull()) return 0;
  switch (familyOf(field, value)) {
    case FieldFamily::DateTime:
    case FieldFamily::Real: return value.asReal();
    case FieldFamily::Text: {
      double d = 0;
      const std::string& text = value.asString();
      // Accepts the same two forms as textToFieldValue, but returns the full value without cutting
      // it to a date or a time.
      if (!displayTextToDateTime(text, d) && !isoTextToDateTime(text, d)) refuseText(field, text, "date and time");
      return d;
    }
    default: refuseConversion(field, "be read as a date and time");
  }
}

void fieldValueBytes(FieldSpec field, const Variant& value, ByteArray& out) {
  // Cleared before anything else, so a reused buffer holds no old content after a null value or a
  // refused conversion.
  out.clear();
  if (value.isEmptyOrNull()) return;
  switch (familyOf(field, value)) {
    case FieldFamily::Bytes: out = value.asBytes(); return;
    case FieldFamily::Text: out.assign(value.asString().begin(), value.asString().end()); return;
    default: refuseConversion(field, "give its content as bytes");
  }
}

}  // namespace zp
