// zel run --each-record on a private PostgreSQL server: refused writes, the
// server killed in the middle of a run, and two runs at once.
#include <gtest/gtest.h>
#include <fcntl.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/data/connection.h"
#include "tests/platform_data/pg_server.h"
#include "tests/zel_tool/zel_process.h"

namespace {

using zeltest::Finished;
using zeltest::runZel;

class EachRecordOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ZP_REQUIRE_PG(server_);
    db_ = zp::openConnectionString(server_.connectionString());
  }

  // A table t(id, q) of rows with q = id.
  void makeTable(int rows, const char* qColumn = "q INTEGER") {
    db_->execute(std::string("CREATE TABLE t (id INTEGER PRIMARY KEY, ") + qColumn + ")");
    db_->execute("INSERT INTO t SELECT g, g FROM generate_series(1, ?) g", {zp::Variant::int64(rows)});
  }
  int64_t count(const std::string& sql) {
    return zp::openConnectionString(server_.connectionString())->openCursor(sql)->value(0).asInt64();
  }
  std::vector<std::string> runArgs(const std::string& sql, const std::string& script,
                                   std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"run",        "--db",       "books=" + server_.uri(), "--dataset-rw", sql,
                                     "--field",    "ID=id@0",    "--field",                 "Q=q@0",
                                     "--each-record", "--quiet", dir_.write("s.zel", script)};
    args.insert(args.end() - 1, more.begin(), more.end());
    return args;
  }

  zptest::PgServer server_;
  zeltest::Scratch dir_;
  std::shared_ptr<zp::Connection> db_;
};

TEST_F(EachRecordOnServer, ARefusedWriteStopsTheRunAndKeepsWhatCameBefore) {
  makeTable(3, "q INTEGER NOT NULL");
  Finished run = runZel(runArgs("SELECT * FROM t ORDER BY id",
                                "IF ID == 1 THEN\nQ = 100\nENDIF\nIF ID == 2 THEN\nQ = NULL\nENDIF\n"));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("zel: record 2: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("not-null"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("zel: 2 records read, 1 written"), std::string::npos) << run.err;
  EXPECT_EQ(count("SELECT q FROM t WHERE id = 1"), 100);
  EXPECT_EQ(count("SELECT q FROM t WHERE id = 2"), 2);
}

// The server is stopped at once the moment the run reports its fourth
// commit: nothing reported committed is lost, the run names the last
// committed record, and resuming after it finishes the table.
TEST_F(EachRecordOnServer, KilledServerLosesNothingReportedCommitted) {
  makeTable(20000);
  int commits = 0;
  const auto args = runArgs("SELECT * FROM t ORDER BY id", "Q = ID * 2\n", {"--commit-every", "500"});
  Finished run = runZel(args, [&](const std::string& line) {
    if (line.find("committed through") != std::string::npos && ++commits == 4) server_.kill();
    return false;
  });
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("connection to the server database was lost"), std::string::npos) << run.err;
  std::vector<int64_t> reported = zeltest::committedReports(run.err);
  ASSERT_GE(reported.size(), 4u) << run.err;
  std::smatch last;
  ASSERT_TRUE(std::regex_search(run.err, last, std::regex("the last record committed is ([0-9]+)"))) << run.err;
  const int64_t committed = std::stoll(last[1]);
  EXPECT_EQ(committed, reported.back());

  ASSERT_TRUE(server_.start());
  db_ = zp::openConnectionString(server_.connectionString());
  const int64_t done = count("SELECT count(*) FROM t WHERE q = id * 2");
  EXPECT_GE(done, committed);
  EXPECT_EQ(done % 500, 0);
  EXPECT_EQ(count("SELECT count(*) FROM t WHERE q = id * 2 AND id > " + std::to_string(done)), 0);

  auto resume = args;
  resume.insert(resume.end() - 1, {"--from-record", std::to_string(committed + 1)});
  Finished rest = runZel(resume);
  EXPECT_EQ(rest.status, 0) << rest.err;
  EXPECT_EQ(count("SELECT count(*) FROM t WHERE q = id * 2"), 20000);
}

TEST_F(EachRecordOnServer, RunsOnDifferentRowsBothFinish) {
  makeTable(2000);
  Finished low, high;
  std::thread other([&] { low = runZel(runArgs("SELECT * FROM t WHERE id <= 1000 ORDER BY id", "Q = -ID\n")); });
  high = runZel(runArgs("SELECT * FROM t WHERE id > 1000 ORDER BY id", "Q = -ID\n"));
  other.join();
  EXPECT_EQ(low.status, 0) << low.err;
  EXPECT_EQ(high.status, 0) << high.err;
  EXPECT_EQ(count("SELECT count(*) FROM t WHERE q = -id"), 2000);
}

// A second run over rows the first has written but not yet committed waits
// for them, then finds them changed and stops; the first run's values stand.
TEST_F(EachRecordOnServer, RunsOnTheSameRowsLoseNoUpdate) {
  makeTable(20000);
  const auto args = runArgs("SELECT * FROM t ORDER BY id", "Q = Q + 1\n",
                            {"--commit-every", "100000", "--busy-timeout", "60000"});
  Finished first, second;
  std::thread firstRun([&] { first = runZel(args); });
  // The first run holds its rows once its count of runs climbs; the second
  // starts while it is still in its one transaction.
  for (int i = 0; i < 200 && count("SELECT count(*) FROM pg_locks WHERE locktype = 'transactionid'") == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  second = runZel(args);
  firstRun.join();
  EXPECT_EQ(first.status + second.status, 1) << first.err << "\n" << second.err;
  const std::string& refused = first.status != 0 ? first.err : second.err;
  EXPECT_NE(refused.find("another user"), std::string::npos) << refused;
  EXPECT_EQ(count("SELECT count(*) FROM t WHERE q = id + 1"), 20000);
}

}  // namespace
