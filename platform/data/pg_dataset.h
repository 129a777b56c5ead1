// PgDataset: a dataset over a query of a PostgreSQL database. Opening runs
// the query and keeps all its records. The query is written back when each
// record is one row of one plain table: every column that comes from a
// table comes from the same one, the table has a primary key, the query
// selects all its columns, and no two records share a key. Otherwise the
// dataset is read-only and edit raises DataError with the reason; fields
// that do not come from the table (expressions) are read-only.
//
// Post writes the edited fields to the row with the record's key, on the
// condition that they still hold the values read: a row another user has
// changed meanwhile is refused ("changed by another user"), never
// overwritten, and one they hold locked is waited for (the connection's
// busy timeout). An appended record is inserted and read back (defaults,
// the new key).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/buffered_dataset.h"
#include "platform/data/connection.h"
#include "platform/data/pg_connection.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT PgDataset : public BufferedDataset {
 public:
  // Opens at once; DataError when the query fails or a value does not read
  // as its field's type.
  PgDataset(std::shared_ptr<PgConnection> connection, std::string sql, QueryOptions options = {});

  // Runs the query again when the dataset is closed.
  void open() override;
  bool canModify() const override { return writable_ && !options_.readOnly; }
  std::string readOnlyReason() const override;

 protected:
  void persistEdit(int recordIndex, const Record& before, const Record& after,
                   const std::vector<bool>& changed) override;
  void persistInsert(Record& record, const std::vector<bool>& assigned) override;

 private:
  struct ZEL_EXPORT TableColumn {
    std::string name;  // quoted for SQL text
    bool inKey = false;
    bool numbered = false;  // serial or identity
  };
  using Originals = std::vector<PgParameter>;  // per field: the value read, as the server wrote it

  void load();
  std::string planWriteBack(pg_result* result);
  PgParameter parameterOf(int field, const Variant& value) const;
  void collectWrites(const Record& record, const std::vector<bool>& written, std::vector<int>& fields) const;
  void readBack(pg_result* result, Record& record, Originals& originals) const;

  std::shared_ptr<PgConnection> connection_;
  std::string sql_;
  QueryOptions options_;
  bool writable_ = false;
  std::string readOnlyReason_;
  std::string table_;                   // quoted schema and name
  std::vector<std::string> columnOf_;   // per field: its table column, quoted; empty: none
  std::vector<bool> numbered_;          // per field
  std::vector<int> keyFields_;
  std::vector<Originals> originals_;    // per record
};

}  // namespace zp
