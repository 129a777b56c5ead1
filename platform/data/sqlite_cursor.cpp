#include "platform/data/sqlite_cursor.h"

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
  if (!database || !table || !origin) return false;
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  return sqlite3_table_column_metadata(db, database, table, origin, nullptr, nullptr, &notNull, &primaryKey,
                                       &autoIncrement) == SQLITE_OK &&
         autoIncrement != 0;
}

}  // namespace

std::vector<FieldType> resultColumnTypes(sqlite3* db, sqlite3_stmt* stmt) {
  std::vector<FieldType> types;
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
    FieldType type = fieldTypeFromDeclared(sqlite3_column_decltype(stmt, i));
    if (isIntegerType(type) && isAutoIncrement(db, stmt, i)) type = FieldType::AutoInc;
    types.push_back(type);
  }
  return types;
}

SqliteCursor::SqliteCursor(std::shared_ptr<SqliteConnection> connection, std::string_view sql)
    : connection_(std::move(connection)), statement_(connection_->handle(), sql) {
  sqlite3_stmt* stmt = statement_.handle();
  if (sqlite3_column_count(stmt) == 0) throw DataError("SQL error: the statement is not a query");
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) names_.emplace_back(sqlite3_column_name(stmt, i));
  types_ = resultColumnTypes(connection_->handle(), stmt);
}

const std::string& SqliteCursor::columnName(int column) const { return names_[static_cast<size_t>(checked(column))]; }

FieldType SqliteCursor::columnType(int column) const { return types_[static_cast<size_t>(checked(column))]; }

void SqliteCursor::start() {
  if (started_) return;
  started_ = true;
  atEnd_ = !statement_.step();
}

bool SqliteCursor::eof() {
  start();
  return atEnd_;
}

void SqliteCursor::next() {
  start();
  if (!atEnd_) atEnd_ = !statement_.step();
}

int SqliteCursor::checked(int column) const {
  if (column < 0 || column >= columnCount()) {
    throw DataError("column " + std::to_string(column) + " out of bounds");
  }
  return column;
}

bool SqliteCursor::isNull(int column) {
  start();
  return sqlite3_column_type(statement_.handle(), checked(column)) == SQLITE_NULL;
}

FieldType SqliteCursor::cellType(int column) {
  FieldType type = columnType(column);
  if (type != FieldType::Unknown) return type;
  start();
  return fieldTypeOfStored(statement_.handle(), column);
}

Variant SqliteCursor::value(int column) {
  start();
  return readColumnValue(statement_.handle(), checked(column), cellType(column), names_[static_cast<size_t>(column)]);
}

std::string_view SqliteCursor::text(int column) {
  start();
  sqlite3_stmt* stmt = statement_.handle();
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, checked(column)));
  return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

std::span<const uint8_t> SqliteCursor::bytes(int column) {
  start();
  sqlite3_stmt* stmt = statement_.handle();
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, checked(column)));
  return {data, data ? static_cast<size_t>(sqlite3_column_bytes(stmt, column)) : 0};
}

std::string SqliteCursor::displayText(int column) {
  FieldType type = cellType(column);
  return fieldValueAsText({type, names_[static_cast<size_t>(column)]}, value(column));
}

}  // namespace zp
