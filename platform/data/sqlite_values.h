// How SQLite columns become fields: field types from declared column types
// and from stored values, and the values of a result column read in the
// native form of a field type. Dates are stored as ISO texts or julian day
// numbers; booleans as integers (texts such as 'T' or 'false' also read).
#pragma once

#include <string_view>

#include "platform/data/field_type.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

struct sqlite3_stmt;

namespace zp {

// The field type for a declared column type ("VARCHAR(20)", "DATE"...);
// Unknown when nothing is declared. Names the table of known types does not
// hold follow SQLite's affinity rules (…INT… integer, …CHAR…/…TEXT… string,
// …BLOB… blob, anything else a float).
ZEL_EXPORT FieldType fieldTypeFromDeclared(const char* declaredType);

// The field type of a value as stored (its storage class); Unknown for NULL.
ZEL_EXPORT FieldType fieldTypeOfStored(sqlite3_stmt* stmt, int column);
ZEL_EXPORT FieldType fieldTypeOfStorage(int storage);

// The column's value of the current row in the native form of type
// (field_value.h); for Unknown, the stored value as it is. DataError naming
// the field when the stored value does not read as the type.
ZEL_EXPORT Variant readColumnValue(sqlite3_stmt* stmt, int column, FieldType type, std::string_view fieldName);
// The same for a value whose storage class (SQLITE_INTEGER...) is known.
ZEL_EXPORT Variant readStoredValue(sqlite3_stmt* stmt, int column, int storage, FieldType type, std::string_view fieldName);

}  // namespace zp
