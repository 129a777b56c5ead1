// The server database on a private local PostgreSQL server (Unix socket):
// getAnyArray of 1,000,000 rows of 5 columns against psql's own COPY of the
// same rows, and --each-record over 100,000 rows against a plain UPDATE
// loop in libpq committing as often.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/amount_words_run.h"
#include "platform/data/connection.h"
#include "platform/data/database_aliases.h"
#include "rptframe/definitions/sql_array.h"
#include "tests/platform_data/pg_server.h"

namespace {

// The two row counts are repeated as literals in the generate_series calls below; change both
// together, or the row check fails and the rates come out wrong.
constexpr int kArrayRows = 1000000;
constexpr int kRecordRows = 100000;
constexpr const char* kArraySql = "SELECT a, b, c, d, e FROM report_rows";

// Starts the server and fills it on first use, once per process. The order of the two statics
// matters: the fill needs a constructed instance. When the server is unavailable the fill is
// skipped, and ready reports the reason.
zptest::PgServer& server() {
  static zptest::PgServer instance;
  static bool filled = [] {
    if (!instance.unavailable().empty()) return false;
    auto db = zp::openConnectionString(instance.connectionString());
    db->execute("CREATE TABLE report_rows (a INTEGER, b DOUBLE PRECISION, c TEXT, d DATE, e BIGINT)");
    // Row 2 is 2, 2.5, 'row 2', 2024-01-03, 14. The remainder of 366 keeps every date within the
    // leap year 2024.
    db->execute("INSERT INTO report_rows SELECT g, g * 1.25, 'row ' || g, DATE '2024-01-01' + g % 366, g * 7"
                " FROM generate_series(1, 1000000) g");
    db->execute("CREATE TABLE goods (id INTEGER PRIMARY KEY, amount DOUBLE PRECISION, words TEXT)");
    db->execute("INSERT INTO goods SELECT g, g * 13.37, NULL FROM generate_series(1, 100000) g");
    // The benchmarks reach this server by the name "bench", so server() has to run before they
    // open anything; their call to ready sees to that.
    zp::databaseAliases().define("bench", instance.connectionString());
    return true;
  }();
  (void)filled;
  return instance;
}

// SkipWithError only marks the run and doesn't leave the function, so each caller must return when
// this is false.
bool ready(benchmark::State& state) {
  const std::string why = server().unavailable();
  if (!why.empty()) state.SkipWithError(why.c_str());
  return why.empty();
}

void BM_GetAnyArrayServer(benchmark::State& state) {
  if (!ready(state)) return;
  int64_t cells = 0;
  for (auto _ : state) {
    int32_t rows = 0, columns = 0;
    zp::AnyArray result = rpt::getAnyArray("bench", kArraySql, rows, columns);
    if (rows != kArrayRows) state.SkipWithError("getAnyArray did not read every row");
    cells += static_cast<int64_t>(result.size());
  }
  // The result is a flat array of cells, five to a row: two passes give 10,000,000 cells, or
  // 2,000,000 rows.
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(cells / 5), benchmark::Counter::kIsRate);
}
// Wall-clock time is used because much of the work happens in the server process, which this
// process's CPU time would leave out. The same holds for the peers.
BENCHMARK(BM_GetAnyArrayServer)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The peer: psql copying the same rows out, as fast as the server sends them.
void BM_PsqlCopyPeer(benchmark::State& state) {
  if (!ready(state)) return;
  // Each pass runs this through a shell, so starting psql and connecting count in its time. The
  // output is thrown away, leaving no disk writes on the client side.
  const std::string command = "psql \"" + server().conninfo() + "\" -qAtc \"COPY (" + kArraySql +
                              ") TO STDOUT\" >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("psql failed");
  }
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(kArrayRows) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PsqlCopyPeer)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_EachRecordServer(benchmark::State& state) {
  if (!ready(state)) return;
  int64_t written = 0;
  for (auto _ : state) {
    auto connection = zp::openConnection("bench");
    // Without ORDER BY PostgreSQL promises no row order. Sorting by id visits the rows in the
    // order of the peer's loop.
    written += zelbench::runAmountWordsOverRecords(state, *connection, "SELECT * FROM goods ORDER BY id");
  }
  state.counters["rows_per_second"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EachRecordServer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The peer: one prepared UPDATE per row through libpq, committed every
// 10,000 rows, with a text made beforehand.
void BM_UpdateLoopPeer(benchmark::State& state) {
  if (!ready(state)) return;
  // Connecting and preparing stay outside the loop, so only the updates and commits are timed.
  PGconn* conn = PQconnectdb(server().conninfo().c_str());
  // No parameter types are given, so the server infers them from the columns; this lets the id be
  // sent as text.
  PQclear(PQprepare(conn, "set_words", "UPDATE goods SET words = $1 WHERE id = $2", 0, nullptr));
  const std::string words = "壹拾叁元叁角柒分";
  for (auto _ : state) {
    PQclear(PQexec(conn, "BEGIN"));
    for (int id = 1; id <= kRecordRows; ++id) {
      const std::string key = std::to_string(id);
      const char* values[] = {words.c_str(), key.c_str()};
      // Null lengths and formats mean that both values are zero-terminated text. Each result must
      // be cleared, or it would leak once per row.
      PQclear(PQexecPrepared(conn, "set_words", 2, values, nullptr, nullptr, 0));
      // Commits fall at 10,000, 20,000 and so on to 100,000. The last one opens one more, empty
      // transaction, which the COMMIT after the loop closes.
      if (id % 10000 == 0) PQclear(PQexec(conn, "COMMIT; BEGIN"));
    }
    PQclear(PQexec(conn, "COMMIT"));
  }
  PQfinish(conn);
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(kRecordRows) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateLoopPeer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
