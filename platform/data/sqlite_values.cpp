/*
 * Maps SQLite's loosely typed columns to field types and reads their values in the form a field
 * type wants. A declared type is normalised and looked up in a table of names, with substring
 * rules as the fallback. Reading goes by the family of the field type and the storage class of the
 * value, since SQLite lets a column hold values that differ from its declaration. Stored values
 * that fit the family are read directly, and the others go through a general variant conversion or
 * end in a DataError. Text is converted from UTF-8 to GBK on its way into a variant.
 */
#include "platform/data/sqlite_values.h"

#include "platform/sys/gbk.h"

#include <sqlite3.h>

#include <string>

#include "platform/data/data_error.h"
#include "platform/data/date_text.h"
#include "platform/data/field_value.h"

namespace zp {

namespace {

struct DeclaredType {
  const char* name;
  FieldType type;
};

// Declared type names compared with the upper-cased name before any "(".
constexpr DeclaredType kDeclaredTypes[] = {
    {"BOOLEAN", FieldType::Boolean},   {"BOOL", FieldType::Boolean},
    {"BIT", FieldType::Boolean},       {"LOGICAL", FieldType::Boolean},
    {"DATE", FieldType::Date},         {"TIME", FieldType::Time},
    {"DATETIME", FieldType::DateTime}, {"TIMESTAMP", FieldType::DateTime},
    {"CURRENCY", FieldType::Currency}, {"MONEY", FieldType::Currency},
    {"SMALLMONEY", FieldType::Currency},
    {"SMALLINT", FieldType::SmallInt}, {"TINYINT", FieldType::SmallInt},
    {"INT2", FieldType::SmallInt},     {"WORD", FieldType::Word},
    {"MEDIUMINT", FieldType::Integer}, {"INT4", FieldType::Integer},
    {"INTEGER", FieldType::LargeInt},  {"INT", FieldType::LargeInt},
    {"BIGINT", FieldType::LargeInt},   {"INT8", FieldType::LargeInt},
    {"UNSIGNED BIG INT", FieldType::LargeInt},
    {"AUTOINC", FieldType::AutoInc},   {"AUTOINCREMENT", FieldType::AutoInc},
    {"REAL", FieldType::Float},        {"FLOAT", FieldType::Float},
    {"DOUBLE", FieldType::Float},      {"DOUBLE PRECISION", FieldType::Float},
    {"NUMERIC", FieldType::Float},     {"DECIMAL", FieldType::Float},
    {"NUMBER", FieldType::Float},
    {"TEXT", FieldType::String},       {"CHAR", FieldType::String},
    {"CHARACTER", FieldType::String},  {"VARCHAR", FieldType::String},
    {"NCHAR", FieldType::String},      {"NVARCHAR", FieldType::String},
    {"VARYING CHARACTER", FieldType::String}, {"NATIVE CHARACTER", FieldType::String},
    {"STRING", FieldType::String},
    {"MEMO", FieldType::Memo},         {"CLOB", FieldType::Memo},
    {"LONGTEXT", FieldType::Memo},     {"MEDIUMTEXT", FieldType::Memo},
    {"NTEXT", FieldType::Memo},
    {"BLOB", FieldType::Blob},         {"BINARY", FieldType::Blob},
    {"VARBINARY", FieldType::Blob},    {"LONGBLOB", FieldType::Blob},
    {"BYTEA", FieldType::Blob},
    {"GRAPHIC", FieldType::Graphic},   {"IMAGE", FieldType::Graphic},
    {"PICTURE", FieldType::Graphic},
};

// SQLite's affinity rules, in their order, for names the table does not hold.
constexpr DeclaredType kAffinityRules[] = {
    {"INT", FieldType::LargeInt}, {"CHAR", FieldType::String}, {"CLOB", FieldType::Memo},
    {"TEXT", FieldType::String},  {"BLOB", FieldType::Blob},   {"REAL", FieldType::Float},
    {"FLOA", FieldType::Float},   {"DOUB", FieldType::Float},
};

// Upper case, the part before "(", single blanks between words.
std::string normalDeclaredName(const char* declared) {
  // Leading blanks are dropped because a blank is added only after a word: " unsigned  big
  // int(10)" becomes "UNSIGNED BIG INT". A name that starts with "(" comes out empty.
  std::string name;
  for (const char* p = declared; *p && *p != '('; ++p) {
    char c = *p;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!name.empty() && name.back() != ' ') name += ' ';
    } else {
      name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The text must be fetched before its length, because sqlite3_column_text may convert the value
// and the byte count is then that of the converted text. The view points into SQLite's memory and
// ends with the next step, reset or conversion of the column, so callers copy it at once.
std::string_view storedText(sqlite3_stmt* stmt, int column) {
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

ByteArray storedBytes(sqlite3_stmt* stmt, int column) {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, column));
  // SQLite returns a null pointer for a blob of length zero, which becomes an empty array here and
  // not a null variant.
  return data ? ByteArray(data, data + sqlite3_column_bytes(stmt, column)) : ByteArray();
}

// The stored value as the variant of its storage class.
Variant storedValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return Variant::int64(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return Variant::real(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: return Variant::string(utf8ToGbk(storedText(stmt, column)));
    case SQLITE_BLOB: return Variant::bytes(storedBytes(stmt, column));
    default: return Variant::null();
  }
}

Variant readDateTime(sqlite3_stmt* stmt, int column, FieldSpec field) {
  int storage = sqlite3_column_type(stmt, column);
  if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
    // A number is taken as a julian day and moved to the day count of the field values by
    // subtracting the epoch's julian day; the fraction, which holds the time of day, is kept.
    return dateTimeToFieldValue(field, sqlite3_column_double(stmt, column) - kJulianDayOfEpoch);
  }
  std::string_view text = storedText(stmt, column);
  double value = 0;
  // A blob skips both parsers and ends in the DataError below, even if its bytes would read as a
  // date.
  if (storage == SQLITE_TEXT && (isoTextToDateTime(text, value) || displayTextToDateTime(text, value))) {
    return dateTimeToFieldValue(field, value);
  }
  throw DataError("'" + std::string(text) + "' is not a valid date and time value for field '" +
                  std::string(field.name) + "'");
}

}  // namespace

FieldType fieldTypeFromDeclared(const char* declaredType) {
  if (declaredType == nullptr) return FieldType::Unknown;
  std::string name = normalDeclaredName(declaredType);
  if (name.empty()) return FieldType::Unknown;
  // The whole name, then its first word ("TIMESTAMP WITH TIME ZONE").
  std::string firstWord = name.substr(0, name.find(' '));
  // The whole name goes first so that entries of several words can match. For a single word both
  // candidates are the same. "CHARACTER VARYING(20)" is found by its first word and gives String.
  for (const std::string& candidate : {name, firstWord}) {
    for (const DeclaredType& known : kDeclaredTypes) {
      if (candidate == known.name) return known.type;
    }
  }
  // The first rule that matches wins, wherever its text stands in the name. "FLOATING POINT" is
  // not in the table and gives LargeInt, because "POINT" contains "INT" and that rule comes before
  // "FLOA". Reordering the rules would change such types.
  for (const DeclaredType& rule : kAffinityRules) {
    if (name.find(rule.name) != std::string::npos) return rule.type;
  }
  return FieldType::Float;
}

FieldType fieldTypeOfStored(sqlite3_stmt* stmt, int column) {
  return fieldTypeOfStorage(sqlite3_column_type(stmt, column));
}

FieldType fieldTypeOfStorage(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return FieldType::LargeInt;
    case SQLITE_FLOAT: return FieldType::Float;
    case SQLITE_TEXT: return FieldType::String;
    case SQLITE_BLOB: return FieldType::Blob;
    default: return FieldType::Unknown;
  }
}

Variant readColumnValue(sqlite3_stmt* stmt, int column, FieldType type, std::string_view fieldName) {
  return readStoredValue(stmt, column, sqlite3_column_type(stmt, column), type, fieldName);
}

// storage must be the class the value had before any conversion, since SQLite leaves
// sqlite3_column_type undefined after one. storedValue and readDateTime ask for the class again,
// so the column must not have been read as another type earlier in the same row.
Variant readStoredValue(sqlite3_stmt* stmt, int column, int storage, FieldType type, std::string_view fieldName) {
  // Must come before the switch: SQLite reads NULL as 0 or as empty text, which could not be told
  // from a real value afterwards.
  if (storage == SQLITE_NULL) return Variant::null();
  FieldSpec field{type, fieldName};
  switch (fieldFamily(type)) {
    case FieldFamily::Other: return storedValue(stmt, column);
    // SQLite renders numbers as text here, so an integer 42 in a text field reads as "42".
    case FieldFamily::Text: return Variant::string(utf8ToGbk(storedText(stmt, column)));
    case FieldFamily::Bytes: return Variant::bytes(storedBytes(stmt, column));
    case FieldFamily::DateTime: return readDateTime(stmt, column, field);
    case FieldFamily::Integer:
      // A break in this switch does not mean failure: the value goes on to the conversion at the
      // end, so a text "12" in an integer field still gets its chance.
      if (storage != SQLITE_INTEGER) break;
      // 64-bit fields take any stored integer; narrower ones are range-checked.
      if (type == FieldType::LargeInt || type == FieldType::AutoInc) {
        return Variant::int64(sqlite3_column_int64(stmt, column));
      }
      return integerToFieldValue(field, sqlite3_column_int64(stmt, column));
    case FieldFamily::Real:
      if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) break;
      if (type == FieldType::Float) return Variant::real(sqlite3_column_double(stmt, column));
      return realToFieldValue(field, sqlite3_column_double(stmt, column));
    case FieldFamily::Boolean:
      if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        return Variant::boolean(sqlite3_column_double(stmt, column) != 0);
      }
      break;
  }
  // Only the integer, real and boolean families get here. Bytes have no meaning as a number or
  // truth value, so they are refused before the general conversion.
  if (storage == SQLITE_BLOB) {
    throw DataError("field '" + std::string(fieldName) + "' of type " + fieldTypeName(type) + " holds bytes");
  }
  return variantToFieldValue(field, storedValue(stmt, column));
}

}  // namespace zp
