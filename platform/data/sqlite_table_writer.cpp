/*
 * Turns a write-back plan into SQL on one table and runs it. Updates and inserts take their
 * statement from a cache keyed by the list of fields written, while reading a row back uses a
 * single statement built on first use. Updates and re-reads find their row through the same key
 * condition, so both expect the key values in the plan's order.
 */
#include "platform/data/sqlite_table_writer.h"

#include <sqlite3.h>

#include "platform/data/data_error.h"

namespace zp {

namespace {

std::string parameter(int index) { return "?" + std::to_string(index); }

}  // namespace

SqliteTableWriter::SqliteTableWriter(sqlite3* db, WriteBackPlan plan) : db_(db), plan_(std::move(plan)) {}

std::string SqliteTableWriter::table() const {
  return quoteIdentifier(plan_.database) + "." + quoteIdentifier(plan_.table);
}

// Numbering starts at firstParameter because an update binds its new values first: with two fields
// set and a two-column key, the values are ?1 and ?2, the key ?3 and ?4. bindKey must get the same
// start.
std::string SqliteTableWriter::keyCondition(int firstParameter) const {
  if (plan_.keyedByRowid) return plan_.rowidName + " = " + parameter(firstParameter);
  std::string condition;
  for (size_t k = 0; k < plan_.keyFields.size(); ++k) {
    if (k > 0) condition += " AND ";
    condition += quoteIdentifier(plan_.columnOf[static_cast<size_t>(plan_.keyFields[k])]) + " = " +
                 parameter(firstParameter + static_cast<int>(k));
  }
  return condition;
}

void SqliteTableWriter::bindKey(SqliteStatement& statement, int firstParameter, const Key& key) {
  for (size_t k = 0; k < key.size(); ++k) statement.bind(firstParameter + static_cast<int>(k), key[k]);
}

// The order of fields is part of the cache key, so {1, 2} and {2, 1} get separate statements, each
// matching the order its values are bound in. makeSql runs only when the slot is empty.
SqliteStatement& SqliteTableWriter::statementFor(std::map<std::vector<int>, std::unique_ptr<SqliteStatement>>& cache,
                                                 const std::vector<int>& fields,
                                                 const std::function<std::string()>& makeSql) {
  auto& slot = cache[fields];
  if (!slot) slot = std::make_unique<SqliteStatement>(db_, makeSql());
  slot->reset();
  return *slot;
}

void SqliteTableWriter::update(const std::vector<int>& fields, const std::vector<Variant>& values, const Key& key) {
  SqliteStatement& statement = statementFor(updates_, fields, [&] {
    std::string sql = "UPDATE " + table() + " SET ";
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) sql += ", ";
      const std::string& column = plan_.columnOf[static_cast<size_t>(fields[i])];
      sql += quoteIdentifier(column) + " = " + parameter(static_cast<int>(i) + 1);
    }
    return sql + " WHERE " + keyCondition(static_cast<int>(fields.size()) + 1);
  });
  statement.bindAll(values);
  bindKey(statement, static_cast<int>(fields.size()) + 1, key);
  statement.step();
  // SQLite counts a matched row even when the new values equal the old ones, so 0 means that no
  // row had the key.
  if (sqlite3_changes(db_) != 1) {
    throw DataError("the record is no longer in table '" + plan_.table + "' (changed or deleted by another user)");
  }
}

int64_t SqliteTableWriter::insert(const std::vector<int>& fields, const std::vector<Variant>& values) {
  SqliteStatement& statement = statementFor(inserts_, fields, [&] {
    // SQLite does not accept an empty column list, so a row with no field set needs this form.
    if (fields.empty()) return "INSERT INTO " + table() + " DEFAULT VALUES";
    std::string columns, parameters;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) {
        columns += ", ";
        parameters += ", ";
      }
      columns += quoteIdentifier(plan_.columnOf[static_cast<size_t>(fields[i])]);
      parameters += parameter(static_cast<int>(i) + 1);
    }
    return "INSERT INTO " + table() + " (" + columns + ") VALUES (" + parameters + ")";
  });
  statement.bindAll(values);
  statement.step();
  return sqlite3_last_insert_rowid(db_);
}

bool SqliteTableWriter::reread(const Key& key, const std::function<void(int, sqlite3_stmt*, int)>& read) {
  if (!reread_) {
    std::string columns;
    for (size_t f = 0; f < plan_.columnOf.size(); ++f) {
      // Skipping a field shifts the result columns, which rereadFields_ maps back: with columns
      // for fields 0 and 2 only, result column 1 belongs to field 2.
      if (plan_.columnOf[f].empty()) continue;
      if (!columns.empty()) columns += ", ";
      columns += quoteIdentifier(plan_.columnOf[f]);
      rereadFields_.push_back(static_cast<int>(f));
    }
    reread_ = std::make_unique<SqliteStatement>(db_, "SELECT " + columns + " FROM " + table() + " WHERE " +
                                                         keyCondition(1));
  }
  reread_->reset();
  bindKey(*reread_, 1, key);
  if (!reread_->step()) return false;
  for (size_t i = 0; i < rereadFields_.size(); ++i) read(rereadFields_[i], reread_->handle(), static_cast<int>(i));
  // Ends the SELECT, which would otherwise stay open on this row; read works on the live
  // statement, so this has to come last.
  reread_->reset();
  return true;
}

}  // namespace zp
