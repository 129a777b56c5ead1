// The embedded SQLite database: a connection, and the prepared statement
// every read and write goes through (values are always bound, never
// written into SQL text).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/sys/export.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zp {

class ZEL_EXPORT SqliteStatement {
 public:
  // DataError with the database's message when sql does not compile or
  // holds more than one statement.
  SqliteStatement(sqlite3* db, std::string_view sql);
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  sqlite3_stmt* handle() const { return stmt_; }
  // Binds to parameter index (from 1): Null, integers, reals, texts, byte
  // arrays; booleans as 1 or 0; dates as julian day numbers.
  void bind(int index, const Variant& value);
  void bindAll(const std::vector<Variant>& values);
  void bindText(int index, std::string_view text);
  // True when a row is ready, false when the statement is done; DataError
  // on failure.
  bool step();
  void reset();

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class ZEL_EXPORT SqliteConnection : public Connection, public std::enable_shared_from_this<SqliteConnection> {
 public:
  enum class OpenMode { ExistingOnly, CreateIfMissing };

  // DataError when the file cannot be opened (or, in ExistingOnly mode,
  // does not exist).
  static std::shared_ptr<SqliteConnection> open(const std::string& path, OpenMode mode = OpenMode::ExistingOnly);
  ~SqliteConnection() override;

  std::unique_ptr<Cursor> openCursor(std::string_view sql) override;
  std::unique_ptr<Dataset> openDataset(std::string_view sql, QueryOptions options = {}) override;
  int64_t execute(std::string_view sql, const std::vector<Variant>& params = {}) override;
  void beginTransaction() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;
  void setBusyTimeout(std::chrono::milliseconds timeout) override;

  sqlite3* handle() const { return db_; }
  const std::string& path() const { return path_; }
  // The database's message for its last failure.
  std::string lastError() const;

 private:
  SqliteConnection(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

  sqlite3* db_;
  std::string path_;
};

// While it lives the connection refuses every write (PRAGMA query_only), so
// a statement that must only read cannot write whatever slipped past the
// check of its text (a PRAGMA that analyses and stores statistics).
class ZEL_EXPORT SqliteReadOnlyScope {
 public:
  explicit SqliteReadOnlyScope(sqlite3* db);
  SqliteReadOnlyScope(const SqliteReadOnlyScope&) = delete;
  SqliteReadOnlyScope& operator=(const SqliteReadOnlyScope&) = delete;
  ~SqliteReadOnlyScope();

 private:
  sqlite3* db_;
  bool wasReadOnly_;
};

// Throws DataError "what: <the database's message>" for a failing result code.
ZEL_EXPORT void checkSqlite(sqlite3* db, int resultCode, const std::string& what);

}  // namespace zp
