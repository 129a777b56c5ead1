// The PostgreSQL server database, through libpq: a connection named by a
// libpq connection URI ("postgresql://user@host/books") or a key=value
// string ("host=/run/pg dbname=books"), and the statements every read and
// write goes through. Values are always bound as parameters, never written
// into SQL text. Texts are GBK on this side and UTF-8 in the server,
// converted here.
//
// Queries (cursors and datasets) cannot write: outside a transaction they
// run in a read-only one of their own; inside one, a query whose plan would
// change a table is refused. Write-backs inside a transaction run under a savepoint, so a
// write the server refuses fails alone and the transaction goes on, as a
// failing statement does in SQLite.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/pg_values.h"
#include "platform/sys/export.h"

struct pg_conn;
struct pg_result;

namespace zp {

struct ZEL_EXPORT PgResultDeleter {
  void operator()(pg_result* result) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultDeleter>;

class ZEL_EXPORT PgConnection : public Connection, public std::enable_shared_from_this<PgConnection> {
 public:
  // DataError with the server's reason when it cannot be reached.
  static std::shared_ptr<PgConnection> open(const std::string& conninfo);
  ~PgConnection() override;

  std::unique_ptr<Cursor> openCursor(std::string_view sql) override;
  std::unique_ptr<Dataset> openDataset(std::string_view sql, QueryOptions options = {}) override;
  // Parameters are written "?" as for SQLite, or "$1, $2...".
  int64_t execute(std::string_view sql, const std::vector<Variant>& params = {}) override;
  void beginTransaction() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;
  void setBusyTimeout(std::chrono::milliseconds timeout) override;

  // A query (UTF-8 SQL) that cannot write; DataError when it fails or
  // returns no rows at all (a statement that is not a query).
  PgResult query(const std::string& sql, const std::vector<Variant>& params = {});
  // A prepared write-back statement (UTF-8 SQL, prepared once per text),
  // under a savepoint inside a transaction.
  PgResult write(const std::string& sql, const std::vector<PgParameter>& params);

 private:
  explicit PgConnection(pg_conn* conn) : conn_(conn) {}
  PgResult run(const std::string& sql, const std::vector<PgParameter>& params);
  PgResult runPrepared(const std::string& sql, const std::vector<PgParameter>& params);
  PgResult runUnderSavepoint(const std::string& sql, const std::vector<PgParameter>& params);
  const std::string& preparedName(const std::string& sql);
  void simple(const char* sql);
  static PgResult rowsOf(PgResult result);
  // open, then step; close after it, or undo when it fails.
  template <typename Step>
  PgResult bracketed(const char* open, Step step, const char* undo, const char* close);
  void refuseWrites(const std::string& sql, const std::vector<PgParameter>& params);
  PgResult checked(PgResult result, const char* what);
  bool connectionLost(pg_result* result);

  pg_conn* conn_;
  std::map<std::string, std::string> prepared_;  // SQL text -> statement name
  bool savepointOpen_ = false;                   // within the open transaction
};

}  // namespace zp
