/*
 * Opens SQLite databases, runs SQL on them and raises DataError when an open, compile, bind or
 * step fails. Callers hand SQL and string values over as GBK; the connection's methods and bind()
 * convert them, while the SqliteStatement constructor and bindText() expect UTF-8 already. A
 * statement is compiled, bound, then stepped until it is done, with reset() before it is used
 * again. Cursors and datasets share ownership of the connection that opened them.
 */
#include "platform/data/sqlite_connection.h"

#include "platform/sys/gbk.h"

#include <sqlite3.h>

#include "platform/data/data_error.h"
#include "platform/data/date_text.h"
#include "platform/data/sqlite_cursor.h"
#include "platform/data/sqlite_dataset.h"

namespace zp {

namespace {

// How long a statement waits for another connection's lock before failing.
constexpr int kBusyTimeoutMilliseconds = 5000;

// Whether the text after the first statement holds another one (blanks and
// comments do not count).
bool holdsAnotherStatement(sqlite3* db, const char* tail, const char* end) {
  if (tail == nullptr || tail >= end) return false;
  sqlite3_stmt* rest = nullptr;
  int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &rest, nullptr);
  // Blanks or a comment compile without error to a null statement, so "SELECT 1; -- done" passes.
  // A rest that does not compile counts as another statement.
  bool another = rc != SQLITE_OK || rest != nullptr;
  sqlite3_finalize(rest);
  return another;
}

bool queryOnly(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  bool on = false;
  if (sqlite3_prepare_v2(db, "PRAGMA query_only", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    on = sqlite3_column_int(stmt, 0) != 0;
  }
  sqlite3_finalize(stmt);
  return on;
}

// Turns off what the layer never uses and a hostile query could: the
// tokenizer function that hands out memory addresses, extension loading,
// and writes to the schema's own tables.
void makeDefensive(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

}  // namespace

// Remembers whether query_only was already on, so that a scope nested in another leaves it on and
// only the outermost one turns it off.
SqliteReadOnlyScope::SqliteReadOnlyScope(sqlite3* db) : db_(db), wasReadOnly_(queryOnly(db)) {
  if (!wasReadOnly_) sqlite3_exec(db_, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
}

SqliteReadOnlyScope::~SqliteReadOnlyScope() {
  if (!wasReadOnly_) sqlite3_exec(db_, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
}

void checkSqlite(sqlite3* db, int resultCode, const std::string& what) {
  // A row or a finished statement is a success too. The message is that of the connection's latest
  // call, so the check must directly follow the call that gave the code.
  if (resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) return;
  std::string message = utf8ToGbk(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
  throw DataError(what + ": " + message);
}

// Compiles exactly one statement from UTF-8 text. The text need not end in a zero byte, as its
// length is passed along.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
  checkSqlite(db, rc, "SQL error");
  if (stmt_ == nullptr) throw DataError("SQL error: the text holds no statement");
  if (holdsAnotherStatement(db, tail, sql.data() + sql.size())) {
    // The destructor does not run for an object whose constructor throws, so the statement has to
    // be finalised here.
    sqlite3_finalize(stmt_);
    throw DataError("SQL error: the text holds more than one statement");
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::bind(int index, const Variant& value) {
  int rc = SQLITE_OK;
  switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: rc = sqlite3_bind_null(stmt_, index); break;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte:
    case VarType::Int64: rc = sqlite3_bind_int64(stmt_, index, value.asInt64()); break;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: rc = sqlite3_bind_double(stmt_, index, value.asReal()); break;
    case VarType::Date: rc = sqlite3_bind_double(stmt_, index, value.asReal() + kJulianDayOfEpoch); break;
    case VarType::Boolean: rc = sqlite3_bind_int(stmt_, index, value.asBool() ? 1 : 0); break;
    case VarType::String:
    // The converted text is a temporary. bindText() passes SQLITE_TRANSIENT, which makes SQLite
    // take its own copy before the temporary is gone.
    case VarType::OleStr: bindText(index, gbkToUtf8(value.asString())); return;
    case VarType::ByteArray: {
      const ByteArray& bytes = value.asBytes();
      rc = sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
    }
  }
  checkSqlite(db_, rc, "cannot bind parameter " + std::to_string(index));
}

void SqliteStatement::bindAll(const std::vector<Variant>& values) {
  // SQLite counts parameters from 1, so values[0] goes to the first. One value too many raises
  // DataError; parameters left without a value read as NULL.
  for (size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i) + 1, values[i]);
}

void SqliteStatement::bindText(int index, std::string_view text) {
  int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  checkSqlite(db_, rc, "cannot bind parameter " + std::to_string(index));
}

bool SqliteStatement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  checkSqlite(db_, rc, "SQL error");
  return false;
}

void SqliteStatement::reset() {
  // Resetting keeps the bound values, so they are cleared separately, or a parameter not bound
  // again would carry its old value into the next run. The result of the reset only repeats a
  // failure that step() has already raised.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::shared_ptr<SqliteConnection> SqliteConnection::open(const std::string& path, OpenMode mode) {
  // A connection is used by one thread at a time, so it takes no locks of its own.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (mode == OpenMode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A failed open can still hand out a handle that must be closed. The message is copied first
    // because it belongs to that handle.
    sqlite3_close(db);
    throw DataError("cannot open database '" + path + "': " + message);
  }
  sqlite3_extended_result_codes(db, 1);
  makeDefensive(db);
  sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
  // The constructor is private, which rules out make_shared and ensures that shared_from_this()
  // finds an owner.
  return std::shared_ptr<SqliteConnection>(new SqliteConnection(db, path));
}

// With statements still unfinalised, sqlite3_close_v2 puts off freeing the connection until the
// last of them is finalised.
SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

std::unique_ptr<Cursor> SqliteConnection::openCursor(std::string_view sql) {
  return std::make_unique<SqliteCursor>(shared_from_this(), gbkToUtf8(sql));
}

std::unique_ptr<Dataset> SqliteConnection::openDataset(std::string_view sql, QueryOptions options) {
  return std::make_unique<SqliteDataset>(shared_from_this(), gbkToUtf8(sql), options);
}

// Without parameters the text may hold several statements; those before a failing one stay in
// effect unless a transaction is rolled back. With parameters it must hold exactly one, and the
// rows it returns are dropped.
int64_t SqliteConnection::execute(std::string_view gbkSql, const std::vector<Variant>& params) {
  const std::string sql = gbkToUtf8(gbkSql);
  if (params.empty()) {
    const std::string& text = sql;
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      std::string what = utf8ToGbk(message ? message : sqlite3_errstr(rc));
      sqlite3_free(message);
      throw DataError("SQL error: " + what);
    }
  } else {
    SqliteStatement statement(db_, sql);
    statement.bindAll(params);
    while (statement.step()) {
    }
  }
  // This counts the rows of the last finished INSERT, UPDATE or DELETE, not the sum over a script.
  return sqlite3_changes64(db_);
}

void SqliteConnection::beginTransaction() { execute("BEGIN"); }

void SqliteConnection::commit() { execute("COMMIT"); }

void SqliteConnection::rollback() { execute("ROLLBACK"); }

// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, also when an
// error makes it roll back by itself.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
  // Replaces the timeout set by open(); zero or less means a locked database fails at once.
  sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

std::string SqliteConnection::lastError() const { return utf8ToGbk(sqlite3_errmsg(db_)); }

}  // namespace zp
