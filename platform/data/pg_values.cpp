/*
 * Converts between the server's text form of a value and the field layer's variants. Reading goes
 * from the column's type number to a field type and then, by that type's family, to a parser that
 * must accept the whole text or throw DataError. Writing goes by the variant's own type and yields
 * a parameter ready to bind. Text changes between UTF-8 and GBK at this boundary in both
 * directions.
 */
#include "platform/data/pg_values.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/data/data_error.h"
#include "platform/data/date_text.h"
#include "platform/data/field_value.h"
#include "platform/sys/gbk.h"

namespace zp {

namespace {

// The server's built-in type numbers (pg_type.oid) the layer maps.
struct PgTypeMapping {
  PgTypeOid oid;
  FieldType type;
};
// A type not listed here comes out as Unknown. The server's oid is unsigned and can exceed
// 2147483647, so it maps to LargeInt rather than Integer.
constexpr PgTypeMapping kPgTypes[] = {
    {16, FieldType::Boolean},     // bool
    {17, FieldType::Blob},        // bytea
    {18, FieldType::String},      // "char"
    {19, FieldType::String},      // name
    {20, FieldType::LargeInt},    // int8
    {21, FieldType::SmallInt},    // int2
    {23, FieldType::Integer},     // int4
    {25, FieldType::String},      // text
    {26, FieldType::LargeInt},    // oid
    {700, FieldType::Float},      // float4
    {701, FieldType::Float},      // float8
    {1042, FieldType::String},    // bpchar
    {1043, FieldType::String},    // varchar
    {1082, FieldType::Date},      // date
    {1083, FieldType::Time},      // time
    {1114, FieldType::DateTime},  // timestamp
    {1184, FieldType::DateTime},  // timestamptz
    {1700, FieldType::Float},     // numeric
};

// Never returns, which lets a switch case end with this call instead of a break.
[[noreturn]] void unreadable(std::string_view text, FieldType type, std::string_view fieldName) {
  throw DataError("Field '" + std::string(fieldName) + "': '" + utf8ToGbk(text) + "' is not a valid " +
                  fieldTypeName(type) + " value");
}

int64_t readInteger(std::string_view text, FieldType type, std::string_view fieldName) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking end refuses trailing characters such as "12a"; error covers an empty text and a
  // number beyond 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) unreadable(text, type, fieldName);
  return value;
}

double readReal(std::string_view text, FieldType type, std::string_view fieldName) {
  // strtod also needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);  // strtod reads "NaN" and "Infinity" as the server writes them
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size()) unreadable(text, type, fieldName);
  return value;
}

// The server writes time stamps with a zone as "...+08" or "...-05:30";
// the local clock time is kept and the zone dropped.
std::string_view withoutZone(std::string_view text) {
  // The search for a sign starts at the space, so the hyphens of the date are not taken for a
  // zone. In "2024-05-01 10:20:30+08" the space is at 10 and the plus at 19, which leaves
  // "2024-05-01 10:20:30".
  size_t time = text.find(' ');
  // Without a space, a colon marks a bare time, searched from its start: "10:20:30+08" becomes
  // "10:20:30". A bare date has neither, so the search starts at its end and the text is kept
  // whole.
  if (time == std::string_view::npos) time = text.find(':') == std::string_view::npos ? text.size() : 0;
  size_t zone = text.find_first_of("+-", time);
  return zone == std::string_view::npos ? text : text.substr(0, zone);
}

// Enough digits that the server reads back the same double.
std::string exactRealText(double value) {
  // The longest result has 24 characters: a sign, 17 digits, a point and an exponent such as
  // "e-308". With the terminating zero it fits.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

FieldType fieldTypeOfPgType(PgTypeOid type) {
  for (const PgTypeMapping& m : kPgTypes) {
    if (m.oid == type) return m.type;
  }
  return FieldType::Unknown;
}

ByteArray pgHexToBytes(std::string_view text) {
  // The even length also guarantees that text[i + 1] exists in the loop below.
  if (!text.starts_with("\\x") || text.size() % 2 != 0) throw DataError("bytea value not in hex form");
  ByteArray bytes;
  // Two characters make a byte and the prefix takes two: "\x0102" has 6, so 6 / 2 - 1 = 2 bytes. A
  // bare "\x" gives an empty array.
  bytes.reserve(text.size() / 2 - 1);
  for (size_t i = 2; i < text.size(); i += 2) {
    int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) throw DataError("bytea value not in hex form");
    // The first digit is the upper half of the byte: "a3" gives 10 << 4 | 3 = 163.
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return bytes;
}

Variant pgTextToValue(std::string_view text, FieldType type, std::string_view fieldName) {
  const FieldSpec field{type, fieldName};
  switch (fieldFamily(type)) {
    case FieldFamily::Integer: return integerToFieldValue(field, readInteger(text, type, fieldName));
    case FieldFamily::Real: return Variant::real(readReal(text, type, fieldName));
    case FieldFamily::Boolean:
      // The server's text output for a boolean is "t" or "f"; other spellings are refused, "true"
      // among them.
      if (text == "t" || text == "f") return Variant::boolean(text == "t");
      unreadable(text, type, fieldName);
    case FieldFamily::DateTime: {
      double dateTime = 0;
      if (!isoTextToDateTime(withoutZone(text), dateTime)) unreadable(text, type, fieldName);
      return dateTimeToFieldValue(field, dateTime);
    }
    case FieldFamily::Bytes: return Variant::bytes(pgHexToBytes(text));
    // Text and unclassified types share the string conversion after the switch, which accepts an
    // empty text as an empty string.
    case FieldFamily::Text:
    case FieldFamily::Other: break;
  }
  return Variant::string(utf8ToGbk(text));
}

// Chooses the form from the variant alone, without knowing the target column. Empty and Null both
// become SQL NULL.
PgParameter pgParameterOf(const Variant& value) {
  PgParameter p;
  switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: p.isNull = true; break;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte:
    case VarType::Int64: p.bytes = std::to_string(value.asInt64()); break;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: p.bytes = exactRealText(value.asReal()); break;
    // A date variant is written with both date and time. PgDataset::parameterOf, which knows the
    // field, formats it by the field's type first and passes a string here.
    case VarType::Date: p.bytes = dateTimeToIsoText(FieldType::DateTime, value.asReal()); break;
    case VarType::Boolean: p.bytes = value.asBool() ? "true" : "false"; break;
    case VarType::String:
    case VarType::OleStr: p.bytes = gbkToUtf8(value.asString()); break;
    case VarType::ByteArray: {
      const ByteArray& bytes = value.asBytes();
      p.bytes.assign(bytes.begin(), bytes.end());
      // Marks the bytes as raw, so they are neither hex-encoded nor converted from GBK and may
      // contain zeros.
      p.binary = true;
      break;
    }
  }
  return p;
}

}  // namespace zp
