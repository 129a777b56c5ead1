// A one-line formula that writes one field, run over every record of a
// 100,000-row SQLite table and posted back: records per second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "bench/amount_words_run.h"
#include "platform/data/database_aliases.h"

namespace {

constexpr int kRows = 100000;

std::string makeDatabase() {
  char path[] = "/tmp/zel_each_record_XXXXXX";
  // mkstemp creates the file and writes its unique name over the X's. The descriptor is closed at
  // once because SQLite opens the file by path; the caller has to unlink it.
  int fd = mkstemp(path);
  close(fd);
  sqlite3* db = nullptr;
  sqlite3_open(path, &db);
  // The open BEGIN puts all inserts in one transaction; otherwise SQLite would commit each row by
  // itself.
  sqlite3_exec(db, "CREATE TABLE goods(id INTEGER PRIMARY KEY, amount REAL, words TEXT); BEGIN;", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO goods(amount) VALUES (?)", -1, &insert, nullptr);
  for (int i = 0; i < kRows; ++i) {
    sqlite3_bind_double(insert, 1, i * 13.37);
    sqlite3_step(insert);
    // A stepped statement must be reset before it can be bound again. The words column is left
    // NULL.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

void BM_EachRecord(benchmark::State& state) {
  const std::string path = makeDatabase();
  int64_t written = 0;
  for (auto _ : state) {
    auto connection = zp::openConnection("sqlite:" + path);
    written += zelbench::runAmountWordsOverRecords(state, *connection, "SELECT * FROM goods");
  }
  // kIsRate divides the total over all passes by the elapsed time, so written must add up and not
  // restart each pass.
  state.counters["rows_per_second"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
  unlink(path.c_str());
}
BENCHMARK(BM_EachRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
