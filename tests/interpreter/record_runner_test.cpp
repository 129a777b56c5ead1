// runOverRecords over a real SQLite table: writes the database refuses end
// the run as a result, with everything committed before them kept.
#include "zelrun/host/record_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/data/sqlite_connection.h"
#include "tests/platform_data/temp_database.h"
#include "zelrun/host/yacc.h"

namespace {

// Writes 100 to record 1's Q and NULL to record 2's.
constexpr const char* kWriteOneThenNull = "IF ID == 1 THEN\nQ = 100\nENDIF\nIF ID == 2 THEN\nQ = NULL\nENDIF";

// Runs scripts over a small table through runOverRecords and compares the returned summary with
// what the database really holds. SetUp creates the table on the fixture's own connection; each
// test opens another for the run, and runOn binds the dataset and fields before starting it.
// Results are read back through a further connection, which sees committed data only.
class RecordRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.db().execute("CREATE TABLE t(id INTEGER PRIMARY KEY, q INTEGER NOT NULL)");
    db_.db().execute("INSERT INTO t VALUES (1, 1), (2, 2), (3, 3)");
  }

  // Call this once the table has its final columns, since the query is opened here. yacc_ receives
  // the address of ref_, not the dataset itself, so ref_ is a member that outlives this call.
  zel::RecordRunSummary runOn(zp::SqliteConnection& connection, const std::string& script,
                              zel::RecordRunOptions options = {}) {
    dataset_ = connection.openDataset("SELECT * FROM t ORDER BY id");
    ref_ = dataset_.get();
    yacc_.ZelAddDataSet(&ref_, true);
    yacc_.ZelAddDbField("ID", "id", 0);
    yacc_.ZelAddDbField("Q", "q", 0);
    return zel::runOverRecords(yacc_, *dataset_, &connection, {script}, options);
  }

  int64_t q(int64_t id) {
    auto check = zp::SqliteConnection::open(db_.path());
    auto cursor = check->openCursor("SELECT q FROM t WHERE id = " + std::to_string(id));
    return cursor->value(0).asInt64();
  }

  zptest::TempDatabase db_;
  std::unique_ptr<zp::Dataset> dataset_;
  zp::Dataset* ref_ = nullptr;
  // Declared last and so destroyed first, while the dataset and ref_ still exist.
  zel::TYacc yacc_{0};
};

TEST_F(RecordRunnerTest, RefusedWriteStopsTheRunAndKeepsWhatCameBefore) {
  auto connection = zp::SqliteConnection::open(db_.path());
  zel::RecordRunSummary s = runOn(*connection, kWriteOneThenNull);
  EXPECT_TRUE(s.failed);
  EXPECT_EQ(s.failedRecord, 2);
  EXPECT_NE(s.message.find("NOT NULL"), std::string::npos) << s.message;
  // Record 2 was read but its write refused, hence 2 read against 1 written; record 3 is not
  // reached.
  EXPECT_EQ(s.read, 2);
  EXPECT_EQ(s.written, 1);
  EXPECT_EQ(s.committedThrough, 1);
  EXPECT_EQ(q(1), 100);
  EXPECT_EQ(q(2), 2);
}

TEST_F(RecordRunnerTest, LockedDatabaseWaitsForTheBusyTimeoutThenFails) {
  auto holder = zp::SqliteConnection::open(db_.path());
  // Takes the write lock but leaves reading possible, so the run gets as far as the write for
  // record 1 and waits there.
  holder->execute("BEGIN IMMEDIATE");
  auto connection = zp::SqliteConnection::open(db_.path());
  connection->setBusyTimeout(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  zel::RecordRunSummary s = runOn(*connection, "Q = ID * 10");
  const auto waited = std::chrono::steady_clock::now() - start;
  holder->rollback();
  EXPECT_TRUE(s.failed);
  EXPECT_EQ(s.failedRecord, 1);
  EXPECT_NE(s.message.find("locked"), std::string::npos) << s.message;
  EXPECT_EQ(s.written, 0);
  EXPECT_GE(waited, std::chrono::milliseconds(50));
  EXPECT_LT(waited, std::chrono::seconds(4));  // not the default wait
  EXPECT_EQ(q(1), 1);
}

// A database that may not grow (SQLite's page limit stands in for a full
// disk): the batch that does not fit is not counted as written.
TEST_F(RecordRunnerTest, FullDatabaseCountsOnlyCommittedRecords) {
  for (int i = 4; i <= 60; ++i) db_.db().execute("INSERT INTO t VALUES (?, 0)", {zp::Variant::int64(i)});
  db_.db().execute("ALTER TABLE t ADD COLUMN note TEXT");
  auto connection = zp::SqliteConnection::open(db_.path());
  int64_t pages = connection->openCursor("PRAGMA page_count")->value(0).asInt64();
  // The limit belongs to this connection, so it must be set on the one that writes. Four spare
  // pages face 60 notes of 3000 characters, 180,000 in all.
  connection->execute("PRAGMA max_page_count = " + std::to_string(pages + 4));
  yacc_.ZelAddDbField("NOTE", "note", 0);
  zel::RecordRunOptions options;
  options.recordsPerCommit = 5;
  int64_t lastReported = 0;
  options.onCommit = [&](const zel::RecordRunSummary& progress) { lastReported = progress.written; };
  zel::RecordRunSummary s = runOn(*connection, "NOTE = DUPESTR(\"x\", 3000)", options);
  ASSERT_TRUE(s.failed);
  EXPECT_NE(s.message.find("full"), std::string::npos) << s.message;
  EXPECT_EQ(s.written, lastReported);
  auto check = zp::SqliteConnection::open(db_.path());
  EXPECT_EQ(check->openCursor("SELECT count(*) FROM t WHERE note IS NOT NULL")->value(0).asInt64(), s.written);
  // Commits come every 5 records, so a batch cut short by the full database leaves a multiple of
  // 5. As the run starts at record 1, the last committed position equals the count.
  EXPECT_EQ(s.written % 5, 0);
  EXPECT_EQ(s.committedThrough, s.written);
}

TEST_F(RecordRunnerTest, StartsAtTheGivenRecord) {
  auto connection = zp::SqliteConnection::open(db_.path());
  zel::RecordRunOptions options;
  options.fromRecord = 2;
  zel::RecordRunSummary s = runOn(*connection, "Q = ID * 10", options);
  EXPECT_FALSE(s.failed);
  EXPECT_EQ(s.read, 2);
  EXPECT_EQ(s.written, 2);
  // Positions count from the start of the dataset, not of the run: records 2 and 3 make 2 written,
  // yet the run is committed through 3.
  EXPECT_EQ(s.committedThrough, 3);
  EXPECT_EQ(q(1), 1);
  EXPECT_EQ(q(2), 20);
  EXPECT_EQ(q(3), 30);
}

}  // namespace
