#include "platform/data/pg_connection.h"

#include <libpq-fe.h>

#include <string_view>

#include "platform/data/data_error.h"
#include "platform/data/pg_cursor.h"
#include "platform/data/pg_dataset.h"
#include "platform/data/pg_values.h"
#include "platform/sys/gbk.h"

namespace zp {

namespace {

// How long a statement waits for a row another connection holds locked
// before failing (as SQLite's busy timeout).
constexpr int kLockTimeoutMilliseconds = 5000;

// The forms every text of the session takes, whatever the server's defaults.
constexpr const char* kSessionSettings =
    "SET DateStyle = 'ISO, YMD'; SET bytea_output = 'hex'; SET extra_float_digits = 1; "
    "SET lock_timeout = 5000";
static_assert(kLockTimeoutMilliseconds == 5000, "kSessionSettings sets the lock timeout");

constexpr const char* kSavepoint = "SAVEPOINT zp_write";

void ignoreNotice(void*, const char*) {}

std::string serverMessage(pg_conn* conn) {
  std::string message = PQerrorMessage(conn);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return utf8ToGbk(message);
}

// The parameters as libpq takes them; the texts live as long as this does.
class PgParameters {
 public:
  explicit PgParameters(const std::vector<PgParameter>& params) {
    for (const PgParameter& p : params) {
      values_.push_back(p.isNull ? nullptr : p.bytes.data());
      lengths_.push_back(static_cast<int>(p.bytes.size()));
      formats_.push_back(p.binary ? 1 : 0);
    }
  }
  int count() const { return static_cast<int>(values_.size()); }
  const char* const* values() const { return values_.data(); }
  const int* lengths() const { return lengths_.data(); }
  const int* formats() const { return formats_.data(); }

 private:
  std::vector<const char*> values_;
  std::vector<int> lengths_, formats_;
};

std::vector<PgParameter> parametersOf(const std::vector<Variant>& values) {
  std::vector<PgParameter> params;
  for (const Variant& v : values) params.push_back(pgParameterOf(v));
  return params;
}

// SQL with "?" parameters, as the layer's other driver writes them, in the
// server's "$1, $2..." form. Texts in quotes and comments are left alone.
std::string numberedParameters(const std::string& sql) {
  std::string out;
  int number = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    size_t end = i;
    if (c == '\'' || c == '"') {
      end = sql.find(c, i + 1);
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      end = sql.find('\n', i);
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      end = sql.find("*/", i + 2);
      if (end != std::string::npos) ++end;
    } else if (c == '?') {
      out += "$" + std::to_string(++number);
      continue;
    }
    if (end == std::string::npos) end = sql.size() - 1;
    out.append(sql, i, end - i + 1);
    i = end;
  }
  return out;
}

// The server's message and its detail, on one line.
std::string errorOf(pg_result* result) {
  const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  if (primary == nullptr) return {};
  std::string message = primary;
  if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL)) message += std::string(" (") + detail + ")";
  return utf8ToGbk(message);
}

bool succeeded(pg_result* result) {
  ExecStatusType status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// A server that stops or crashes may still send its last words ("terminating
// connection ...") before libpq sees the socket close: an error of class 08
// (connection exception) or 57P (shut down, crashed), or any FATAL one, means
// the connection is gone as surely as a closed socket does.
bool endsTheConnection(pg_result* result) {
  if (result == nullptr) return false;
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
  const std::string_view code = state ? state : "";
  const std::string_view level = severity ? severity : "";
  return code.starts_with("08") || code.starts_with("57P") || level == "FATAL" || level == "PANIC";
}

}  // namespace

void PgResultDeleter::operator()(pg_result* result) const { PQclear(result); }

std::shared_ptr<PgConnection> PgConnection::open(const std::string& conninfo) {
  pg_conn* conn = PQconnectdb(conninfo.c_str());
  if (conn == nullptr) throw DataError("cannot connect to the server database: out of memory");
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string reason = serverMessage(conn);
    PQfinish(conn);
    throw DataError("cannot connect to the server database: " + reason);
  }
  PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
  std::shared_ptr<PgConnection> connection(new PgConnection(conn));
  if (PQsetClientEncoding(conn, "UTF8") != 0) throw DataError("the server database does not speak UTF-8");
  connection->simple(kSessionSettings);
  return connection;
}

PgConnection::~PgConnection() { PQfinish(conn_); }

PgResult PgConnection::checked(PgResult result, const char* what) {
  if (result && succeeded(result.get())) return result;
  std::string message = result ? errorOf(result.get()) : std::string();
  if (message.empty()) message = serverMessage(conn_);
  if (connectionLost(result.get())) {
    message = "the connection to the server database was lost: " + message;
  }
  throw DataError(std::string(what) + ": " + message);
}

// libpq reports a broken socket as an error of its own (no SQLSTATE) and may
// mark the connection bad only at its next read, in pipeline mode above all:
// such a failure is a lost connection when reading the socket fails too.
bool PgConnection::connectionLost(pg_result* result) {
  if (PQstatus(conn_) != CONNECTION_OK || endsTheConnection(result)) return true;
  const bool fromClient = result == nullptr || PQresultErrorField(result, PG_DIAG_SQLSTATE) == nullptr;
  return fromClient && (PQconsumeInput(conn_) == 0 || PQstatus(conn_) != CONNECTION_OK);
}

void PgConnection::simple(const char* sql) { checked(PgResult(PQexec(conn_, sql)), "SQL error"); }

PgResult PgConnection::run(const std::string& sql, const std::vector<PgParameter>& params) {
  PgParameters p(params);
  return checked(PgResult(PQexecParams(conn_, sql.c_str(), p.count(), nullptr, p.values(), p.lengths(),
                                       p.formats(), 0)),
                 "SQL error");
}

const std::string& PgConnection::preparedName(const std::string& sql) {
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    std::string name = "zp_" + std::to_string(prepared_.size() + 1);
    checked(PgResult(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr)), "SQL error");
    found = prepared_.emplace(sql, std::move(name)).first;
  }
  return found->second;
}

PgResult PgConnection::runPrepared(const std::string& sql, const std::vector<PgParameter>& params) {
  const std::string& name = preparedName(sql);
  PgParameters p(params);
  return checked(PgResult(PQexecPrepared(conn_, name.c_str(), p.count(), p.values(), p.lengths(), p.formats(), 0)),
                 "SQL error");
}

// The statement and the renewal of the savepoint after it go to the server
// together (one round trip): RELEASE and SAVEPOINT run only when the
// statement succeeded, since the server skips the rest of a pipeline after
// an error.
PgResult PgConnection::runUnderSavepoint(const std::string& sql, const std::vector<PgParameter>& params) {
  const std::string& name = preparedName(sql);
  PgParameters p(params);
  if (PQenterPipelineMode(conn_) != 1) throw DataError("SQL error: " + serverMessage(conn_));
  const bool sent =
      PQsendQueryPrepared(conn_, name.c_str(), p.count(), p.values(), p.lengths(), p.formats(), 0) == 1 &&
      PQsendQueryParams(conn_, "RELEASE SAVEPOINT zp_write", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
      PQsendQueryParams(conn_, kSavepoint, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
      PQpipelineSync(conn_) == 1;
  PgResult statement, failure;
  for (int query = 0; sent && query < 3; ++query) {
    while (pg_result* r = PQgetResult(conn_)) {
      PgResult result(r);
      if (query == 0 && !statement) statement = std::move(result);
      else if (!failure && !succeeded(result.get()) && PQresultStatus(result.get()) != PGRES_PIPELINE_ABORTED) failure = std::move(result);
    }
  }
  if (sent) PgResult(PQgetResult(conn_));  // the pipeline's end
  PQexitPipelineMode(conn_);
  if (statement && succeeded(statement.get()) && !failure) return statement;
  if (PQstatus(conn_) == CONNECTION_OK) PgResult(PQexec(conn_, "ROLLBACK TO SAVEPOINT zp_write"));
  return checked(statement && !succeeded(statement.get()) ? std::move(statement) : std::move(failure), "SQL error");
}

// Inside a transaction that may already have written, the query's plan
// shows whether it would change the database.
void PgConnection::refuseWrites(const std::string& sql, const std::vector<PgParameter>& params) {
  PgResult plan = run("EXPLAIN (FORMAT JSON, COSTS OFF) " + sql, params);
  for (int row = 0; row < PQntuples(plan.get()); ++row) {
    if (std::string_view(PQgetvalue(plan.get(), row, 0)).find("\"ModifyTable\"") != std::string_view::npos) {
      throw DataError("SQL error: the query would change the database");
    }
  }
}

template <typename Step>
PgResult PgConnection::bracketed(const char* open, Step step, const char* undo, const char* close) {
  simple(open);
  PgResult result;
  try {
    result = step();
  } catch (...) {
    if (PQstatus(conn_) == CONNECTION_OK) PgResult(PQexec(conn_, undo));
    throw;
  }
  simple(close);
  return result;
}

PgResult PgConnection::query(const std::string& sql, const std::vector<Variant>& values) {
  const std::vector<PgParameter> params = parametersOf(values);
  if (!inTransaction()) {
    return rowsOf(bracketed("BEGIN READ ONLY", [&] { return run(sql, params); }, "ROLLBACK", "COMMIT"));
  }
  // Inside a transaction a failing query must not abort it.
  return rowsOf(bracketed(
      "SAVEPOINT zp_read",
      [&] {
        refuseWrites(sql, params);
        return run(sql, params);
      },
      "ROLLBACK TO SAVEPOINT zp_read; RELEASE SAVEPOINT zp_read", "RELEASE SAVEPOINT zp_read"));
}

PgResult PgConnection::rowsOf(PgResult result) {
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) throw DataError("SQL error: the statement is not a query");
  return result;
}

PgResult PgConnection::write(const std::string& sql, const std::vector<PgParameter>& params) {
  if (!inTransaction()) return runPrepared(sql, params);
  if (!savepointOpen_) {
    simple(kSavepoint);
    savepointOpen_ = true;
  }
  return runUnderSavepoint(sql, params);
}

std::unique_ptr<Cursor> PgConnection::openCursor(std::string_view sql) {
  return std::make_unique<PgCursor>(shared_from_this(), gbkToUtf8(sql));
}

std::unique_ptr<Dataset> PgConnection::openDataset(std::string_view sql, QueryOptions options) {
  return std::make_unique<PgDataset>(shared_from_this(), gbkToUtf8(sql), options);
}

int64_t PgConnection::execute(std::string_view gbkSql, const std::vector<Variant>& params) {
  const std::string sql = params.empty() ? gbkToUtf8(gbkSql) : numberedParameters(gbkToUtf8(gbkSql));
  PgResult result = params.empty() ? checked(PgResult(PQexec(conn_, sql.c_str())), "SQL error")
                                   : run(sql, parametersOf(params));
  const char* changed = PQcmdTuples(result.get());
  return changed != nullptr && *changed != '\0' ? std::stoll(changed) : 0;
}

void PgConnection::beginTransaction() {
  simple("BEGIN");
  savepointOpen_ = false;
}

// A transaction the server has aborted ends in a rollback whatever is sent;
// that is a failure, never a commit.
void PgConnection::commit() {
  const bool aborted = PQtransactionStatus(conn_) == PQTRANS_INERROR;
  savepointOpen_ = false;
  simple("COMMIT");
  if (aborted) throw DataError("cannot commit: the server database rolled the transaction back after an error");
}

void PgConnection::rollback() {
  savepointOpen_ = false;
  simple("ROLLBACK");
}

bool PgConnection::inTransaction() const {
  PGTransactionStatusType status = PQtransactionStatus(conn_);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PgConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
  run("SELECT set_config('lock_timeout', $1, false)", parametersOf({Variant::string(std::to_string(timeout.count()))}));
}

}  // namespace zp
