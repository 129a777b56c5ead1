// The values fields hold and the conversions of their typed reads and
// writes, as functions of the field type. Every field keeps its value in
// one native form:
//   string, memo                      String variant (GBK bytes)
//   small integer                     SmallInt;  integer, word: Integer;
//   auto-increment, large integer     Int64
//   float                             Double;    currency: Currency
//   boolean                           Boolean
//   date, time, date-time             Date (a date keeps no time of day, a
//                                     time no date)
//   blob, graphic                     ByteArray
//   unknown                           whatever variant it was given
// and Null when the field is null. A conversion that makes no sense for the
// type (a date read as an integer) or a text that does not read as the type
// raises DataError naming the field. Reads of a null value give 0, an empty
// text, FALSE or date-time 0; writing an empty text to a field that is not
// textual makes it null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/field_type.h"
#include "platform/sys/variant.h"

namespace zp {

// The texts of the two boolean values, read and written by boolean fields.
inline constexpr const char* kBooleanTrueText = "True";
inline constexpr const char* kBooleanFalseText = "False";

// What a conversion works on: the field's type and its name for messages.
struct FieldSpec {
  FieldType type;
  std::string_view name;
};

Variant integerToFieldValue(FieldSpec field, int64_t value);
// Integer fields take the nearest integer, an exact half going to the even one.
Variant realToFieldValue(FieldSpec field, double value);
Variant textToFieldValue(FieldSpec field, std::string_view value);
Variant booleanToFieldValue(FieldSpec field, bool value);
Variant dateTimeToFieldValue(FieldSpec field, double value);
Variant bytesToFieldValue(FieldSpec field, ByteArray value);
// A host's value of any variant type; Empty and Null make the field null.
Variant variantToFieldValue(FieldSpec field, const Variant& value);

int64_t fieldValueAsInteger(FieldSpec field, const Variant& value);
double fieldValueAsReal(FieldSpec field, const Variant& value);
// The field's text: numbers in general format, booleans as kBooleanTrueText
// or kBooleanFalseText, date-times as their display text, contents as bytes.
std::string fieldValueAsText(FieldSpec field, const Variant& value);
bool fieldValueAsBoolean(FieldSpec field, const Variant& value);
double fieldValueAsDateTime(FieldSpec field, const Variant& value);
// The content of a blob, graphic, memo or string field (empty when null).
void fieldValueBytes(FieldSpec field, const Variant& value, ByteArray& out);

}  // namespace zp
