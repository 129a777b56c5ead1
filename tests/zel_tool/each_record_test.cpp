// zel run --each-record over real SQLite files: refused writes, a killed
// process and a full disk. What the tool reports as written must be what the
// database holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/data/sqlite_connection.h"
#include "tests/zel_tool/zel_process.h"

namespace {

namespace fs = std::filesystem;
using zeltest::Finished;
using zeltest::Scratch;
using zeltest::committedReports;
using zeltest::kZel;
using zeltest::runZel;

// Creates the table and fills it with ids 1 to rows, each bound to ?1 in rowSql. A single
// transaction spares a commit for each row, which matters at 20000 rows. The connection is
// returned open for a caller that needs to hold a lock; the others drop it before the tool starts.
std::shared_ptr<zp::SqliteConnection> createDatabase(const std::string& path, const std::string& schema,
                                                     int64_t rows, const std::string& rowSql) {
  auto db = zp::SqliteConnection::open(path, zp::SqliteConnection::OpenMode::CreateIfMissing);
  db->execute(schema);
  db->beginTransaction();
  for (int64_t id = 1; id <= rows; ++id) db->execute(rowSql, {zp::Variant::int64(id)});
  db->commit();
  return db;
}

// Reads one number through a fresh connection, so it sees what the database file holds and nothing
// kept by an earlier connection. The query must yield a row.
int64_t count(const std::string& path, const std::string& sql) {
  return zp::SqliteConnection::open(path)->openCursor(sql)->value(0).asInt64();
}

TEST(EachRecord, RefusedWriteNamesTheRecordAndKeepsTheOnesBefore) {
  Scratch dir;
  const std::string db = dir.file("t.db");
  createDatabase(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, q INTEGER NOT NULL)", 3,
                 "INSERT INTO t VALUES (?1, ?1)");
  const std::string script =
      dir.write("s.zel", "IF ID == 1 THEN\nQ = 100\nENDIF\nIF ID == 2 THEN\nQ = NULL\nENDIF\n");
  // Record 1 is written, record 2 is refused by the NOT NULL column, and record 3 is not reached.
  // The refused record counts as read, hence 2 read and 1 written.
  Finished run = runZel({"run", "--db", "d=sqlite:" + db, "--dataset-rw", "SELECT * FROM t ORDER BY id", "--field",
                         "ID=id@0", "--field", "Q=q@0", "--each-record", "--quiet", script});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("zel: record 2: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("NOT NULL"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("resume with --from-record 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("zel: 2 records read, 1 written"), std::string::npos) << run.err;
  EXPECT_EQ(count(db, "SELECT q FROM t WHERE id = 1"), 100);
  EXPECT_EQ(count(db, "SELECT q FROM t WHERE id = 2"), 2);

  // Starting at 3 steps over the refused record instead of trying it again. Skipped records are
  // not counted as read, so the summary says 1.
  Finished resumed = runZel({"run", "--db", "d=sqlite:" + db, "--dataset-rw", "SELECT * FROM t ORDER BY id",
                             "--field", "ID=id@0", "--field", "Q=q@0", "--each-record", "--quiet",
                             "--from-record", "3", dir.write("r.zel", "Q = ID * 10\n")});
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("zel: 1 records read, 1 written"), std::string::npos) << resumed.err;
  EXPECT_EQ(count(db, "SELECT q FROM t WHERE id = 3"), 30);
}

TEST(EachRecord, LockedDatabaseFailsAfterTheBusyTimeout) {
  Scratch dir;
  const std::string db = dir.file("t.db");
  auto holder = createDatabase(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, q INTEGER)", 3,
                               "INSERT INTO t VALUES (?1, ?1)");
  // BEGIN IMMEDIATE takes SQLite's write lock but still lets others read. The run can therefore
  // fetch record 1 and fails only when it writes it.
  holder->execute("BEGIN IMMEDIATE");
  Finished run = runZel({"run", "--db", "d=sqlite:" + db, "--dataset-rw", "SELECT * FROM t", "--field", "ID=id@0",
                         "--field", "Q=q@0", "--each-record", "--quiet", "--busy-timeout", "50",
                         dir.write("s.zel", "Q = ID * 10\n")});
  // The lock is given up only after the run has ended, so waiting out the timeout cannot succeed.
  holder->rollback();
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("zel: record 1: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("locked"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("zel: 1 records read, 0 written"), std::string::npos) << run.err;
}

// Killed (SIGKILL) the moment it reports its fourth commit: every record it
// reported committed is in the database, and the database holds whole batches.
TEST(EachRecord, KilledRunLosesNothingItReportedCommitted) {
  Scratch dir;
  const std::string db = dir.file("t.db");
  createDatabase(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, q INTEGER)", 20000, "INSERT INTO t VALUES (?1, 0)");
  int commits = 0;
  Finished run = runZel({"run", "--db", "d=sqlite:" + db, "--dataset-rw", "SELECT * FROM t ORDER BY id",
                         "--field", "ID=id@0", "--field", "Q=q@0", "--each-record", "--quiet", "--commit-every",
                         "500", dir.write("s.zel", "Q = ID * 2\n")},
                        [&](const std::string& line) {
                          // The && keeps the counter still on other lines, so it becomes 4 exactly
                          // at the fourth commit report.
                          return line.find("committed through") != std::string::npos && ++commits == 4;
                        });
  // 20000 records in batches of 500 make 40 commits, so the run is far from finished at the
  // fourth. A normal exit here would mean the kill came too late to test anything.
  ASSERT_EQ(run.status, -SIGKILL) << run.err;
  std::vector<int64_t> reported = committedReports(run.err);
  ASSERT_GE(reported.size(), 4u) << run.err;
  // q starts at 0 and ids start at 1, so q = id * 2 holds only for rows the run has written.
  const int64_t done = count(db, "SELECT count(*) FROM t WHERE q = id * 2");
  // More may be stored than reported, since another batch can be committed between the report and
  // the kill.
  EXPECT_GE(done, reported.back());
  EXPECT_EQ(done % 500, 0);
  // Records are taken in id order, so the written rows must be exactly ids 1 to done; one beyond
  // that would mean a gap.
  EXPECT_EQ(count(db, "SELECT count(*) FROM t WHERE q = id * 2 AND id > " + std::to_string(done)), 0);
}

// How the full-disk run is given a small disk: a tmpfs of its own when a
// mount namespace can be had, else a file size limit (writes past it fail
// as on a full disk).
std::string smallDiskCommand(const std::string& dir, const std::string& inner) {
  // Tries the namespace first, because systems may deny it to ordinary users.
  const bool namespaces = std::system("unshare -Urm true >/dev/null 2>&1") == 0;
  if (namespaces) {
    // The mount exists only inside this namespace, so inner must also copy its results out before
    // the shell ends. It is wrapped in single quotes and must contain none itself.
    return "unshare -Urm sh -c 'mount -t tmpfs -o size=256k zeltest " + dir + "/disk && " + inner + "'";
  }
  // The limit counts units of 512 bytes, giving 256 KiB like the tmpfs. Ignoring XFSZ makes an
  // oversized write return an error; by default the signal would end the process.
  return "sh -c 'trap \"\" XFSZ; ulimit -f 512; " + inner + "'";
}

TEST(EachRecord, FullDiskReportsOnlyWhatWasCommitted) {
  Scratch dir;
  fs::create_directory(dir.file("disk"));
  fs::create_directory(dir.file("out"));
  const std::string source = dir.file("t.db");
  createDatabase(source, "CREATE TABLE t(id INTEGER PRIMARY KEY, note TEXT)", 1000, "INSERT INTO t VALUES (?1, NULL)");
  // A thousand notes of 2000 characters need about 2 MB, so 256 KiB must run out. A batch of 20
  // needs only about 40 KB, which leaves room for some commits first.
  const std::string script = dir.write("s.zel", "NOTE = DUPESTR(\"x\", 2000)\n");
  // The database and its journal are copied out of the small disk so the
  // test reads them as a user opening the file afterwards would.
  const std::string inner = "cp " + source + " " + dir.file("disk") + "/ && " + kZel + " run --db d=sqlite:" +
                            dir.file("disk/t.db") +
                            " --dataset-rw \"SELECT * FROM t ORDER BY id\" --field NOTE=note@0 --each-record"
                            " --quiet --commit-every 20 " + script + " 2>" + dir.file("err") + "; echo $? >" +
                            dir.file("status") + "; cp " + dir.file("disk") + "/t.db* " + dir.file("out") + "/";
  ASSERT_EQ(std::system(smallDiskCommand(dir.file(""), inner).c_str()), 0);
  std::ifstream errFile(dir.file("err"));
  const std::string err((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
  int status = -1;
  std::ifstream(dir.file("status")) >> status;
  EXPECT_EQ(status, 1) << err;
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(err, summary, std::regex("zel: ([0-9]+) records read, ([0-9]+) written"))) << err;
  EXPECT_TRUE(std::regex_search(err, std::regex("zel: record [0-9]+: "))) << err;
  const int64_t written = std::stoll(summary[2]);
  EXPECT_GT(written, 0) << err;
  EXPECT_LT(written, 1000) << err;
  // Notes start as NULL, so the rows with a note are those the run stored.
  const int64_t stored = count(dir.file("out/t.db"), "SELECT count(*) FROM t WHERE note IS NOT NULL");
  EXPECT_EQ(stored, written) << err;
  std::vector<int64_t> reported = committedReports(err);
  ASSERT_FALSE(reported.empty()) << err;
  // The summary must agree with the last commit report: records of the batch that failed do not
  // count as written.
  EXPECT_EQ(reported.back(), written) << err;
}

}  // namespace
