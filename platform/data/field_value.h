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
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

namespace zp {

// The texts of the two boolean values, read and written by boolean fields.
inline constexpr const char* kBooleanTrueText = "True";
inline constexpr const char* kBooleanFalseText = "False";

// What a conversion works on: the field's type and its name for messages.
struct ZEL_EXPORT FieldSpec {
  FieldType type;
  std::string_view name;
};

ZEL_EXPORT Variant integerToFieldValue(FieldSpec field, int64_t value);
// Integer fields take the nearest integer, an exact half going to the even one.
ZEL_EXPORT Variant realToFieldValue(FieldSpec field, double value);
ZEL_EXPORT Variant textToFieldValue(FieldSpec field, std::string_view value);
ZEL_EXPORT Variant booleanToFieldValue(FieldSpec field, bool value);
ZEL_EXPORT Variant dateTimeToFieldValue(FieldSpec field, double value);
ZEL_EXPORT Variant bytesToFieldValue(FieldSpec field, ByteArray value);
// A host's value of any variant type; Empty and Null make the field null.
ZEL_EXPORT Variant variantToFieldValue(FieldSpec field, const Variant& value);

ZEL_EXPORT int64_t fieldValueAsInteger(FieldSpec field, const Variant& value);
ZEL_EXPORT double fieldValueAsReal(FieldSpec field, const Variant& value);
// The field's text: numbers in general format, booleans as kBooleanTrueText
// or kBooleanFalseText, date-times as their display text, contents as bytes.
ZEL_EXPORT std::string fieldValueAsText(FieldSpec field, const Variant& value);
ZEL_EXPORT bool fieldValueAsBoolean(FieldSpec field, const Variant& value);
ZEL_EXPORT double fieldValueAsDateTime(FieldSpec field, const Variant& value);
// The content of a blob, graphic, memo or string field (empty when null).
ZEL_EXPORT void fieldValueBytes(FieldSpec field, const Variant& value, ByteArray& out);

}  // namespace zp
