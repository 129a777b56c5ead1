// SqliteTableWriter: the statements that write a query's records back to
// its table (sqlite_query_analysis.h), prepared once per set of columns
// written. Every value is bound, never written into the SQL text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/data/sqlite_connection.h"
#include "platform/data/sqlite_query_analysis.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT SqliteTableWriter {
 public:
  SqliteTableWriter(sqlite3* db, WriteBackPlan plan);

  const WriteBackPlan& plan() const { return plan_; }
  // The key of a record: its rowid, or the values of its key fields.
  using Key = std::vector<Variant>;

  // Sets the table columns of fields to values in the row with key.
  // DataError when no row has the key (another user deleted or re-keyed it).
  void update(const std::vector<int>& fields, const std::vector<Variant>& values, const Key& key);
  // Adds a row with the columns of fields set to values; returns its rowid.
  int64_t insert(const std::vector<int>& fields, const std::vector<Variant>& values);
  // Reads the row with key back: read(field, statement, column) for every
  // field that has a table column. False when there is no such row.
  bool reread(const Key& key, const std::function<void(int, sqlite3_stmt*, int)>& read);

 private:
  SqliteStatement& statementFor(std::map<std::vector<int>, std::unique_ptr<SqliteStatement>>& cache,
                                const std::vector<int>& fields, const std::function<std::string()>& makeSql);
  std::string table() const;
  std::string keyCondition(int firstParameter) const;
  void bindKey(SqliteStatement& statement, int firstParameter, const Key& key);

  sqlite3* db_;
  WriteBackPlan plan_;
  std::map<std::vector<int>, std::unique_ptr<SqliteStatement>> updates_;
  std::map<std::vector<int>, std::unique_ptr<SqliteStatement>> inserts_;
  std::unique_ptr<SqliteStatement> reread_;
  std::vector<int> rereadFields_;
};

}  // namespace zp
