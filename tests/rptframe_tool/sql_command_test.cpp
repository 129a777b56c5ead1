// rptframe sql over a real SQLite file made by the test.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/sqlite_connection.h"
#include "platform/sys/datetime.h"
#include "tests/rptframe_tool/tool_runner.h"

namespace {

using tooltest::runTool;
using tooltest::utf8;

// Texts in the database are GBK, as the plain literals of this file are.
class SqlCommand : public ::testing::Test {
 protected:
  // The rows hold one case each of what a cell can be: row 1 has a padded name and filled columns,
  // row 2 a blank name with an empty memo and blob, row 3 plain NULLs. The codes table has a
  // duplicate and a variant in capitals.
  void SetUp() override {
    path_ = tooltest::scratchDirectory() + "/sales.db";
    // The handle is local to SetUp, so it is gone before the tool opens the same file from its own
    // process.
    auto db = zp::SqliteConnection::open(path_, zp::SqliteConnection::OpenMode::CreateIfMissing);
    db->execute(
        "CREATE TABLE sales(id INTEGER, name VARCHAR(20), amount REAL, sold DATE, note MEMO, pic BLOB, "
        "paid BOOLEAN);"
        "INSERT INTO sales VALUES(1, '  苹果 ', 1.5, '2024-03-05', 'memo text', x'0102ff', 1);"
        "INSERT INTO sales VALUES(2, '   ', NULL, NULL, '', x'', 0);"
        "INSERT INTO sales VALUES(3, '香蕉', 2.25, '2024-12-31', NULL, NULL, 1);"
        "CREATE TABLE codes(code VARCHAR(10));"
        "INSERT INTO codes VALUES('abc'), ('ABC'), ('abc');");
  }

  // The --db option ties the alias shop to the file, and the second shop then names that alias as
  // the database to query.
  tooltest::ToolRun sql(const std::string& query) { return runTool({"sql", "--db", "shop=sqlite:" + path_, "shop", query}); }

  // The expected date is made by the library's own formatting instead of being written out, so the
  // test does not depend on one date pattern.
  static std::string dateText(int year, int month, int day) {
    double date = 0;
    zp::encodeDate(year, month, day, date);
    return zp::dateToText(date);
  }

  std::string path_;
};

TEST_F(SqlCommand, PrintsTheCellsAsGetAnyArrayDeliversThem) {
  tooltest::ToolRun run = sql("SELECT id, name, amount, sold, note, pic, paid FROM sales ORDER BY id");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // The cells form one flat list, row after row: 3 rows of 7 columns are 21 values. Memo and blob
  // come as hex bytes, where 6d656d6f is "memo". In row 2 the blank name, the empty memo and the
  // empty blob all become null.
  std::string expected = R"({"rows":3,"cols":7,"cells":[)"
                         R"(1,")" + utf8(u8"苹果") + R"(",1.5,")" + dateText(2024, 3, 5) +
                         R"(",{"bytes":"6d656d6f2074657874"},{"bytes":"0102ff"},true,)"
                         R"(2,null,null,null,null,null,false,)"
                         R"(3,")" + utf8(u8"香蕉") + R"(",2.25,")" + dateText(2024, 12, 31) +
                         R"(",null,null,true]})";
  EXPECT_EQ(run.out, expected);
}

TEST_F(SqlCommand, CountsAndEarlyEnds) {
  // SUM skips the NULL amount: 1.5 + 2.25 = 3.75. No matching row gives rows 0 with cols -1, while
  // a statement that does not parse gives -1 for both and still exit code 0.
  const struct {
    std::string query;
    std::string json;
  } cases[] = {
      {"SELECT SUM(amount) FROM sales", R"({"rows":1,"cols":1,"cells":[3.75]})"},
      {"SELECT paid, COUNT(*) FROM sales GROUP BY paid ORDER BY paid", R"({"rows":2,"cols":2,"cells":[false,1,true,2]})"},
      {"SELECT code FROM codes WHERE code = 'abc'", R"({"rows":2,"cols":1,"cells":["abc","abc"]})"},
      {"SELECT id FROM sales WHERE name = '" + utf8(u8"香蕉") + "'", R"({"rows":1,"cols":1,"cells":[3]})"},
      {"SELECT id FROM sales WHERE id > 10", R"({"rows":0,"cols":-1,"cells":[]})"},
      {"SELEKT id FROM sales", R"({"rows":-1,"cols":-1,"cells":[]})"},
  };
  for (const auto& c : cases) {
    tooltest::ToolRun run = sql(c.query);
    EXPECT_EQ(run.out, c.json) << c.query;
    EXPECT_EQ(run.exitCode, 0) << c.query;
  }
}

TEST_F(SqlCommand, ConnectionStringWithoutAnAlias) {
  tooltest::ToolRun run = runTool({"sql", "sqlite:" + path_, "SELECT COUNT(*) FROM codes"});
  EXPECT_EQ(run.out, R"({"rows":1,"cols":1,"cells":[3]})");
}

TEST_F(SqlCommand, MalformedDatabaseOptionIsAUsageError) {
  // One value lacks the equals sign, the other has no alias before it.
  for (const char* db : {"shop", "=sqlite:x"}) {
    tooltest::ToolRun run = runTool({"sql", "--db", db, "shop", "SELECT 1"});
    EXPECT_EQ(run.exitCode, 2) << db;
    EXPECT_EQ(run.out, "") << db;
  }
}

}  // namespace

namespace {

// getAnyArray answers a database it cannot open with an empty result; the tool says why.
TEST(SqlCommandErrors, ADatabaseThatCannotBeOpenedIsAnError) {
  const std::string missing = tooltest::scratchDirectory() + "/missing.db";
  // Unlike a faulty statement, a database that cannot be opened ends with exit code 1, whether a
  // path or an alias named it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sql", "sqlite:" + missing, "SELECT 1"},
        std::vector<std::string>{"sql", "nosuchalias", "SELECT 1"}}) {
    tooltest::ToolRun run = runTool(args);
    EXPECT_EQ(run.exitCode, 1) << args[1];
    EXPECT_NE(run.err.find("rptframe: "), std::string::npos) << args[1];
    EXPECT_NE(run.out.find(R"("rows":-1,"cols":-1,"cells":[],"error":)"), std::string::npos) << run.out;
  }
  // readFile throws when the file cannot be opened, so the exception shows that the failed query
  // left no empty database behind.
  EXPECT_THROW(tooltest::readFile(missing), std::runtime_error) << "no database file is created";
}

}  // namespace
