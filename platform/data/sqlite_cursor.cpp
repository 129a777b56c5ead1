/*
 * Walks the rows of one prepared query and hands out their cells as typed values, GBK text, raw
 * bytes or display text. The constructor compiles the statement, refuses one that returns no
 * columns or would write, and records column names and types. Methods that need a row go through
 * start(), which takes the first step once; next() takes the later ones. Cells are read from the
 * statement's current row, while appendRow() copies a whole row into an array in the form chosen
 * for each field type.
 */
#include "platform/data/sqlite_cursor.h"

#include "platform/sys/gbk.h"

#include <sqlite3.h>

#include "platform/data/data_error.h"
#include "platform/data/field_value.h"
#include "platform/data/sqlite_values.h"

namespace zp {

namespace {

bool isAutoIncrement(sqlite3* db, sqlite3_stmt* stmt, int column) {
  const char* database = sqlite3_column_database_name(stmt, column);
  const char* table = sqlite3_column_table_name(stmt, column);
  const char* origin = sqlite3_column_origin_name(stmt, column);
  // An expression has no table or column of origin, so it cannot be an auto-increment key.
  if (!database || !table || !origin) return false;
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  return sqlite3_table_column_metadata(db, database, table, origin, nullptr, nullptr, &notNull, &primaryKey,
                                       &autoIncrement) == SQLITE_OK &&
         autoIncrement != 0;
}

// appendRow reads each cell through its sqlite3_value: one call per value
// where the column interface would take several. Such a value is not
// guarded by the connection's mutex; the connections of the data layer are
// used by one thread at a time (opened without one), so nothing else can
// touch it.
std::string_view textOfValue(sqlite3_value* value) {
  // The text is fetched before its length: fetching may convert the value, and the byte count must
  // be that of the converted text. Members of a braced list are evaluated left to right, but the
  // pointer is needed earlier for the null test anyway.
  const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return {text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value))};
}

std::span<const uint8_t> bytesOfValue(sqlite3_value* value) {
  const auto* data = static_cast<const uint8_t*>(sqlite3_value_blob(value));
  // A null pointer gives an empty span, whether the value is NULL or a blob of no bytes.
  return {data, data ? static_cast<size_t>(sqlite3_value_bytes(value)) : 0};
}

// Appends the content of a cell: a text column's text as GBK bytes, like
// every text of the system; anything else as stored; Null when empty.
void appendContent(sqlite3_value* value, FieldType type, AnyArray& out) {
  if (fieldFamily(type) == FieldFamily::Text) {
    std::string gbk = utf8ToGbk(textOfValue(value));
    if (gbk.empty()) {
      out.pushNull();
    } else {
      out.pushBytes({reinterpret_cast<const uint8_t*>(gbk.data()), gbk.size()});
    }
    return;
  }
  std::span<const uint8_t> bytes = bytesOfValue(value);
  if (bytes.empty()) {
    out.pushNull();
  } else {
    out.pushBytes(bytes);
  }
}

// Appends what readStoredValue gives, without making a Variant for the
// commonest columns: 64-bit integers and reals.
void appendNative(sqlite3_stmt* stmt, int column, sqlite3_value* value, int storage, FieldType type,
                  std::string_view name, AnyArray& out) {
  if (storage == SQLITE_INTEGER && (type == FieldType::LargeInt || type == FieldType::AutoInc)) {
    out.pushInt64(sqlite3_value_int64(value));
  } else if ((storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) && type == FieldType::Float) {
    // An integer stored in a Float column is widened here, so a stored 3 is appended as 3.0.
    out.pushReal(sqlite3_value_double(value));
  } else {
    out.push_back(readStoredValue(stmt, column, storage, type, name));
  }
}

}  // namespace

std::vector<FieldType> resultColumnTypes(sqlite3* db, sqlite3_stmt* stmt) {
  std::vector<FieldType> types;
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
    FieldType type = fieldTypeFromDeclared(sqlite3_column_decltype(stmt, i));
    // Only integer columns are looked up in the table's metadata, since SQLite allows
    // AUTOINCREMENT on no other kind.
    if (isIntegerType(type) && isAutoIncrement(db, stmt, i)) type = FieldType::AutoInc;
    types.push_back(type);
  }
  return types;
}

// connection_ is declared before statement_, so it is ready when the statement is compiled and is
// released only after the statement has been finalised.
SqliteCursor::SqliteCursor(std::shared_ptr<SqliteConnection> connection, std::string_view sql)
    : connection_(std::move(connection)), statement_(connection_->handle(), sql) {
  sqlite3_stmt* stmt = statement_.handle();
  if (sqlite3_column_count(stmt) == 0) throw DataError("SQL error: the statement is not a query");
  if (!sqlite3_stmt_readonly(stmt)) throw DataError("SQL error: the query would change the database");
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) names_.push_back(utf8ToGbk(sqlite3_column_name(stmt, i)));
  types_ = resultColumnTypes(connection_->handle(), stmt);
  displayTexts_.resize(names_.size());
}

const std::string& SqliteCursor::columnName(int column) const { return names_[static_cast<size_t>(checked(column))]; }

FieldType SqliteCursor::columnType(int column) const { return types_[static_cast<size_t>(checked(column))]; }

// A statement takes its locks, and would start writing, on its first step.
void SqliteCursor::readFirstRow() {
  started_ = true;
  SqliteReadOnlyScope readOnly(connection_->handle());
  atEnd_ = !statement_.step();
}

bool SqliteCursor::eof() {
  start();
  return atEnd_;
}

void SqliteCursor::next() {
  start();
  // At the end nothing is stepped: another sqlite3_step on a finished statement would start the
  // query over.
  if (!atEnd_) atEnd_ = !statement_.step();
}

void SqliteCursor::outOfBounds(int column) {
  throw DataError("column " + std::to_string(column) + " out of bounds");
}

bool SqliteCursor::isNull(int column) {
  start();
  return sqlite3_column_type(statement_.handle(), checked(column)) == SQLITE_NULL;
}

// A column with no declared type is judged by the cell at hand, so its type may differ from row to
// row.
FieldType SqliteCursor::cellType(int column) {
  start();
  FieldType type = types_[static_cast<size_t>(checked(column))];
  return type != FieldType::Unknown ? type : fieldTypeOfStored(statement_.handle(), column);
}

Variant SqliteCursor::value(int column) {
  // The type is settled before the value is read, because SQLite leaves a cell's storage class
  // undefined once the cell has been converted. cellType() has also started the cursor and checked
  // the column.
  FieldType type = cellType(column);
  return readColumnValue(statement_.handle(), column, type, names_[static_cast<size_t>(column)]);
}

std::string_view SqliteCursor::text(int column) {
  start();
  sqlite3_stmt* stmt = statement_.handle();
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, checked(column)));
  // The view returned points into text_, so the next text() call on any column ends its validity.
  text_ = utf8ToGbk({text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))});
  return text_;
}

std::span<const uint8_t> SqliteCursor::bytes(int column) {
  start();
  sqlite3_stmt* stmt = statement_.handle();
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, checked(column)));
  // The span points into SQLite's own memory and holds only until the cursor moves or the same
  // cell is converted to another form.
  return {data, data ? static_cast<size_t>(sqlite3_column_bytes(stmt, column)) : 0};
}

void SqliteCursor::appendRow(std::span<const CellForm> formByType, AnyArray& out) {
  start();
  if (atEnd_) throw DataError("no current row");
  // formByType is indexed by the numeric value of the field type, so a shorter span would be read
  // past its end.
  if (formByType.size() < kFieldTypeCount) throw DataError("a cell form is missing for some field types");
  sqlite3_stmt* stmt = statement_.handle();
  const int columns = columnCount();
  for (int c = 0; c < columns; ++c) {
    const size_t i = static_cast<size_t>(c);
    sqlite3_value* value = sqlite3_column_value(stmt, c);
    // The storage class is taken first and passed on, since textOfValue() below may convert the
    // value in place and change what SQLite reports for it.
    int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) {
      out.pushNull();
      continue;
    }
    // An undeclared column takes the type of each cell's storage, so its cells may be appended in
    // different forms in different rows.
    FieldType type = types_[i] != FieldType::Unknown ? types_[i] : fieldTypeOfStorage(storage);
    switch (formByType[static_cast<size_t>(type)]) {
      case CellForm::Native: appendNative(stmt, c, value, storage, type, names_[i], out); break;
      case CellForm::TrimmedText: appendTrimmedText(textOfValue(value), out); break;
      case CellForm::Content: appendContent(value, type, out); break;
      case CellForm::DisplayText:
        out.pushString(displayTexts_[i].textOf(textOfValue(value), [&] {
          // The callable formats the stored value by way of a Variant; textOf() gets it together
          // with the cell's raw text and decides on its use.
          return fieldValueAsText({type, names_[i]}, readStoredValue(stmt, c, storage, type, names_[i]));
        }));
        break;
    }
  }
}

std::string SqliteCursor::displayText(int column) {
  FieldType type = cellType(column);
  // cellType() has checked the column by now, so indexing names_ is in range.
  return fieldValueAsText({type, names_[static_cast<size_t>(column)]}, value(column));
}

}  // namespace zp
