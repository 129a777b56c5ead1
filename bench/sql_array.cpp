// getAnyArray over 1,000,000 rows by 5 columns, against a plain loop over
// the SQLite C API that steps the same query and reads the same columns.
// Target: getAnyArray within 1.5 times the plain loop's time. A third run
// keeps the plain loop's values in variants, to show what the array costs.
// Each run reports its peak memory above what the process held before it
// (peak_MiB) and the cells' own bytes (cells_MiB: 8 a number, a string's
// length), the yardstick for the array's memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "rptframe/definitions/sql_array.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kColumns = 5;
constexpr const char* kQuery = "SELECT id, name, amount, sold, qty FROM sales";
constexpr int kDaysInYear = 365;

// The database is made once per run in a temporary file, removed at exit.
struct SalesDatabase {
  std::string path;

  SalesDatabase() {
    char name[] = "/tmp/zp_bench_sql_array_XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    path = name;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE sales (id INTEGER PRIMARY KEY, name VARCHAR(30), amount REAL, sold DATE, qty INT);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO sales (name, amount, sold, qty) VALUES (?, ?, date('2020-01-01', ?), ?)",
                       -1, &insert, nullptr);
    for (int i = 0; i < kRows; ++i) {
      std::string name = "customer " + std::to_string(i % 5000);
      std::string days = "+" + std::to_string(i % kDaysInYear) + " days";
      sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 2, i * 1.25);
      sqlite3_bind_text(insert, 3, days.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 4, i % 100);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~SalesDatabase() { std::remove(path.c_str()); }
};

const SalesDatabase& database() {
  static SalesDatabase db;
  return db;
}

// One line of /proc/self/status, in kB ("VmRSS", "VmHWM").
long statusKiloBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return 0;
}

// The resident peak of each pass of a benchmark above the resident size at
// its start: freed memory is handed back and the kernel's high-water mark
// reset before every pass, and the largest pass is reported.
class PeakMemory {
 public:
  void beforePass() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = statusKiloBytes("VmRSS");
  }
  void afterPass() { peak_ = std::max(peak_, statusKiloBytes("VmHWM") - start_); }
  void report(benchmark::State& state, int64_t cellBytes) const {
    state.counters["peak_MiB"] = static_cast<double>(peak_) / 1024;
    state.counters["cells_MiB"] = static_cast<double>(cellBytes) / (1024 * 1024);
  }

 private:
  long start_ = 0;
  long peak_ = 0;
};

// A number is 8 bytes, a string its length: the least any array of these
// rows could hold. Counted once from the query itself.
int64_t cellBytes() {
  static const int64_t bytes = [] {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database().path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
    int64_t total = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      total += 3 * 8 + sqlite3_column_bytes(stmt, 1) + sqlite3_column_bytes(stmt, 3);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return total;
  }();
  return bytes;
}

void BM_PlainSqliteLoop(benchmark::State& state) {
  const std::string& path = database().path;
  PeakMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    memory.beforePass();
    state.ResumeTiming();
    sqlite3* db = nullptr;
    // Opened as the data layer opens its connections.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
    int64_t rows = 0, checksum = 0;
    double amounts = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      checksum += sqlite3_column_int64(stmt, 0);
      checksum += sqlite3_column_bytes(stmt, 1) + (sqlite3_column_text(stmt, 1) != nullptr);
      amounts += sqlite3_column_double(stmt, 2);
      checksum += sqlite3_column_bytes(stmt, 3) + (sqlite3_column_text(stmt, 3) != nullptr);
      checksum += sqlite3_column_int64(stmt, 4);
      ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    benchmark::DoNotOptimize(checksum);
    benchmark::DoNotOptimize(amounts);
    if (rows != kRows) state.SkipWithError("wrong row count");
    memory.afterPass();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  memory.report(state, cellBytes());
}

// The plain loop again, also keeping every value in an array of variants as
// getAnyArray does (dates as their stored text): the cost of the array alone.
void BM_PlainSqliteLoopIntoVariants(benchmark::State& state) {
  const std::string& path = database().path;
  PeakMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    memory.beforePass();
    state.ResumeTiming();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
    zp::AnyArray cells;
    cells.reserve(static_cast<size_t>(kRows) * kColumns);
    auto text = [stmt](int column) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                         static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      cells.push_back(zp::Variant::int64(sqlite3_column_int64(stmt, 0)));
      cells.push_back(zp::Variant::string(text(1)));
      cells.push_back(zp::Variant::real(sqlite3_column_double(stmt, 2)));
      cells.push_back(zp::Variant::string(text(3)));
      cells.push_back(zp::Variant::int64(sqlite3_column_int64(stmt, 4)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (cells.size() != static_cast<size_t>(kRows) * kColumns) state.SkipWithError("wrong cell count");
    benchmark::DoNotOptimize(cells);
    memory.afterPass();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  memory.report(state, cellBytes());
}

void BM_GetAnyArray(benchmark::State& state) {
  const std::string connection = "sqlite:" + database().path;
  PeakMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    memory.beforePass();
    state.ResumeTiming();
    int32_t rows = 0, columns = 0;
    zp::AnyArray cells = rpt::getAnyArray(connection, kQuery, rows, columns);
    if (rows != kRows || columns != kColumns) state.SkipWithError("wrong array shape");
    benchmark::DoNotOptimize(cells);
    memory.afterPass();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  memory.report(state, cellBytes());
}

BENCHMARK(BM_PlainSqliteLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainSqliteLoopIntoVariants)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GetAnyArray)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
