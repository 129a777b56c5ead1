// SqliteDataset: a dataset over a query of an SQLite database. Opening runs
// the query and reads all its records, so the database is free for writes
// while the dataset is browsed. When the query can be written back
// (sqlite_query_analysis.h), post writes the edited fields of the record to
// its table by rowid or primary key, and an appended record is inserted and
// read back (defaults, the new key); otherwise the dataset is read-only and
// edit raises DataError with the reason. Fields whose column does not come
// from the table (expressions) are read-only; one written anyway makes post
// fail rather than lose the value.
//
// Field types come from the declared column types (sqlite_values.h); a
// column declared with no type takes the type of its values (large integer,
// float, string or blob; string when all are null). Date-times are written
// back in the form the column stored them in: ISO text, or julian day
// numbers when its first value is a number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/buffered_dataset.h"
#include "platform/data/connection.h"
#include "platform/data/sqlite_connection.h"
#include "platform/data/sqlite_query_analysis.h"
#include "platform/data/sqlite_table_writer.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT SqliteDataset : public BufferedDataset {
 public:
  // Opens at once; DataError when the query fails or a value does not read
  // as its field's type.
  SqliteDataset(std::shared_ptr<SqliteConnection> connection, std::string sql, QueryOptions options = {});

  // Runs the query again when the dataset is closed.
  void open() override;
  bool canModify() const override { return writer_ && !options_.readOnly; }
  std::string readOnlyReason() const override;
  const std::string& sql() const { return sql_; }
  SqliteConnection& connection() const { return *connection_; }

 protected:
  void persistEdit(int recordIndex, const Record& before, const Record& after,
                   const std::vector<bool>& changed) override;
  void persistInsert(Record& record, const std::vector<bool>& assigned) override;

 private:
  void load();
  void defineFields(sqlite3_stmt* stmt, int firstColumn, std::vector<Record>& rows);
  void noteDateStorage(sqlite3_stmt* stmt, int firstColumn);
  Variant stored(int fieldIndex, const Variant& value) const;
  void collectWrites(const Record& record, const std::vector<bool>& written, std::vector<int>& fields,
                     std::vector<Variant>& values) const;
  SqliteTableWriter::Key keyOf(int recordIndex, const Record& record) const;

  std::shared_ptr<SqliteConnection> connection_;
  std::string sql_;
  QueryOptions options_;
  QueryAnalysis analysis_;
  std::unique_ptr<SqliteTableWriter> writer_;
  std::vector<int64_t> rowids_;       // one per record when keyed by rowid
  std::vector<bool> julianDates_;     // per field
  std::vector<bool> dateStorageKnown_;  // per field
};

}  // namespace zp
