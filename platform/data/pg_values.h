// How PostgreSQL values become fields and back: field types from the type
// of a result column, the server's texts read in the native form of a field
// type, and the texts bound as parameters. The connection fixes the forms
// these texts take (UTF-8, ISO dates, hex bytea), so nothing depends on the
// server's own settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/field_type.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

namespace zp {

using PgTypeOid = unsigned int;

// The field type for a column of the server's type; Unknown for the types
// the layer does not know (their values read as strings).
ZEL_EXPORT FieldType fieldTypeOfPgType(PgTypeOid type);

// A value as the server sends it in text form, read as the native value of
// type (field_value.h). DataError naming the field when it does not read.
ZEL_EXPORT Variant pgTextToValue(std::string_view text, FieldType type, std::string_view fieldName);

// bytea in the server's hex form ("\x0102") as bytes.
ZEL_EXPORT ByteArray pgHexToBytes(std::string_view text);

// A parameter for the server. Byte arrays are sent in binary form; every
// other value in its text form (UTF-8, dates as ISO texts).
struct ZEL_EXPORT PgParameter {
  bool isNull = false;
  bool binary = false;
  std::string bytes;
};
ZEL_EXPORT PgParameter pgParameterOf(const Variant& value);

}  // namespace zp
