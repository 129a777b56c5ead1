/*
 * Pins down what getAnyArray returns for a SQLite database: a flat array of cells, row after row,
 * and two counts written through reference arguments. Each test gets its own database with the
 * same four sales rows, reached through the alias reports. The run helper presets both counts to a
 * marker before the call, so a count left alone can be told from one that was written. Failures
 * show up as an empty array, not as an exception.
 */
#include "rptframe/definitions/sql_array.h"

#include <gtest/gtest.h>

#include "platform/data/database_aliases.h"
#include "platform/sys/format_settings.h"
#include "tests/platform_data/temp_database.h"

namespace {

using zp::Variant;

// Must differ from every count the call can give; -1 would not do, as EmptyResults expects it as a
// real answer.
constexpr int32_t kUntouched = -77;

Variant text(const char* s) { return Variant::string(s); }
// The view ends at the first zero byte of the literal, so expected bytes written this way cannot
// contain one.
Variant bytes(std::string_view s) { return Variant::bytes(zp::ByteArray(s.begin(), s.end())); }

class SqlArrayTest : public ::testing::Test {
 protected:
  // Format settings are reset here and again in TearDown because date cells depend on them and
  // DatesAreDisplayTexts changes them.
  void SetUp() override {
    zp::resetFormatSettings();
    temp.db().execute(
        "BEGIN;"
        "CREATE TABLE sales (id INTEGER PRIMARY KEY, region TEXT, name VARCHAR(20), amount REAL, sold DATE,"
        " stamp DATETIME, note MEMO, pic BLOB, qty INT, paid BOOLEAN);"
        "INSERT INTO sales VALUES (1, 'north', 'abc', 10, '2024-03-05', '2024-03-05 06:00:00', 'memo text',"
        " x'0102', 1, 1);"
        "INSERT INTO sales VALUES (2, 'north', 'Abc', 20, '2024-03-06', NULL, '', x'', 2, 0);"
        "INSERT INTO sales VALUES (3, 'south', '   ', 30, NULL, NULL, NULL, NULL, 3, NULL);"
        "INSERT INTO sales VALUES (4, 'south', ' x ', 40, NULL, NULL, NULL, NULL, 4, NULL);"
        "COMMIT;");
    zp::databaseAliases().define("reports", temp.connectionString());
  }
  void TearDown() override {
    // The next test defines the same alias for a database of its own, so this one must not stay
    // behind.
    zp::databaseAliases().remove("reports");
    zp::resetFormatSettings();
  }

  zp::AnyArray run(const std::string& sql) {
    rows = kUntouched;
    columns = kUntouched;
    return rpt::getAnyArray("reports", sql, rows, columns);
  }

  zptest::TempDatabase temp;
  int32_t rows = kUntouched;
  int32_t columns = kUntouched;
};

TEST_F(SqlArrayTest, CountedQueryGivesEveryRowWithTrimmedTexts) {
  zp::AnyArray cells = run("SELECT id, name, amount, paid FROM sales ORDER BY id");
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(columns, 4);
  // The name made only of spaces in row 3 becomes Null, ' x ' becomes x, and a NULL in the paid
  // column stays Null instead of turning into false.
  zp::AnyArray expected = {
      Variant::int64(1), text("abc"),      Variant::real(10), Variant::boolean(true),
      Variant::int64(2), text("Abc"),      Variant::real(20), Variant::boolean(false),
      Variant::int64(3), Variant::null(),  Variant::real(30), Variant::null(),
      Variant::int64(4), text("x"),        Variant::real(40), Variant::null(),
  };
  EXPECT_EQ(cells, expected);
}

TEST_F(SqlArrayTest, TextsOfAnyLengthAndExpressionsComeBackWhole) {
  // An array element holds 14 bytes in place and longer values apart: texts
  // on both sides of that, in GBK (7 characters: 14 bytes, 21 as stored),
  // and expression columns, which take the type of the value they give.
  temp.db().execute(
      "INSERT INTO sales (id, name, note) VALUES (5, ' abcdefghijklmn ', 'abcdefghijklmno'),"
      " (6, 'abcdefghijklmno', '北京分公司应收账款明细表'), (7, '应收账款明细表', NULL)");
  // Trimming works on the finished value: name || '|' for ' abcdefghijklmn ' loses the leading
  // space but keeps the one before the bar. In row 5, id * 1.5 is the real 7.5 and id + 0 the
  // integer 5.
  zp::AnyArray cells = run("SELECT name, note, name || '|', id * 1.5, id + 0 FROM sales WHERE id >= 5 ORDER BY id");
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(cells, (zp::AnyArray{
                       text("abcdefghijklmn"), bytes("abcdefghijklmno"), text("abcdefghijklmn |"),
                       Variant::real(7.5), Variant::int64(5),
                       text("abcdefghijklmno"), bytes("北京分公司应收账款明细表"), text("abcdefghijklmno|"),
                       Variant::real(9), Variant::int64(6),
                       text("应收账款明细表"), Variant::null(), text("应收账款明细表|"),
                       Variant::real(10.5), Variant::int64(7),
                   }));
}

TEST_F(SqlArrayTest, AggregateWithoutGroupingIsOneRow) {
  zp::AnyArray cells = run("SELECT SUM(amount), COUNT(*) FROM sales");
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(cells, (zp::AnyArray{Variant::real(100), Variant::int64(4)}));
}

TEST_F(SqlArrayTest, GroupedQueryIsCountedByGroupsWithoutItsOrdering) {
  // The row count is the number of regions, 2, not the 4 rows behind them; south is 30 + 40 and
  // north 10 + 20.
  zp::AnyArray cells = run("SELECT region, SUM(amount) FROM sales GROUP BY region ORDER BY region DESC");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cells, (zp::AnyArray{text("south"), Variant::real(70), text("north"), Variant::real(30)}));
}

TEST_F(SqlArrayTest, LiteralsKeepTheirCaseInTheCount) {
  // Counted from an upper-cased text this would look for 'NORTH' and find no row.
  zp::AnyArray cells = run("select id from sales where region = 'north' order by id");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cells, (zp::AnyArray{Variant::int64(1), Variant::int64(2)}));
  // Clauses separated by line breaks must be recognised as well as those separated by spaces. Only
  // row 2 matches, since row 1 holds 'abc' in small letters.
  cells = run("SELECT id\r\nFROM sales\r\nWHERE name = 'Abc'\r\nORDER BY id");
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(cells, (zp::AnyArray{Variant::int64(2)}));
}

// The row count alone does not tell how many cells there are: a grouped aggregate without groups
// reports 0 rows yet delivers two Nulls, and a grouped query without an aggregate reports -1. The
// column count may stay unwritten too.
TEST_F(SqlArrayTest, EmptyResults) {
  struct Case {
    const char* sql;
    int32_t rows;
    int32_t columns;
    zp::AnyArray cells;
  } cases[] = {
      {"SELECT id FROM sales WHERE amount > 1000", 0, kUntouched, {}},
      {"SELECT region, amount FROM sales WHERE amount > 1000 GROUP BY region", -1, kUntouched, {}},
      // An aggregate that returns no row still answers with one row of Nulls.
      {"SELECT region, COUNT(*) FROM sales WHERE amount > 1000 GROUP BY region", 0, 2,
       {Variant::null(), Variant::null()}},
      {"SELECT SUM(amount) FROM sales HAVING SUM(amount) > 1000", 0, 1, {Variant::null()}},
      {"SELECT 'a' WHERE 0", 0, 1, {}},
  };
  for (const Case& c : cases) {
    zp::AnyArray cells = run(c.sql);
    EXPECT_EQ(rows, c.rows) << c.sql;
    EXPECT_EQ(columns, c.columns) << c.sql;
    EXPECT_EQ(cells, c.cells) << c.sql;
  }
}

TEST_F(SqlArrayTest, DatesAreDisplayTexts) {
  zp::AnyArray cells = run("SELECT sold, stamp FROM sales WHERE id <= 2 ORDER BY id");
  EXPECT_EQ(cells, (zp::AnyArray{text("2024-03-05"), text("2024-03-05 06:00:00"), text("2024-03-06"),
                                 Variant::null()}));
  // The slash in the pattern stands for the date separator, so with '.' the fifth of March comes
  // out as 05.03.2024.
  zp::formatSettings().shortDateFormat = "dd/mm/yyyy";
  zp::formatSettings().dateSeparator = '.';
  cells = run("SELECT sold FROM sales WHERE id = 1");
  EXPECT_EQ(cells, (zp::AnyArray{text("05.03.2024")}));
}

TEST_F(SqlArrayTest, MemosAndBlobsAreByteArrays) {
  // Row 2 holds an empty memo and a zero-length blob, row 3 holds NULLs; both rows give Null
  // cells, so a caller cannot tell empty from missing.
  zp::AnyArray cells = run("SELECT note, pic FROM sales WHERE id <= 3 ORDER BY id");
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(cells, (zp::AnyArray{bytes("memo text"), bytes("\x01\x02"), Variant::null(), Variant::null(),
                                 Variant::null(), Variant::null()}));
}

// A memo's bytes are its text in GBK, as every other text of the system.
TEST_F(SqlArrayTest, MemoBytesAreGbk) {
  // The two characters take two bytes each in GBK, and the expected bytes are spelled out so that
  // the encoding itself is checked.
  temp.db().execute("UPDATE sales SET note = ?1 WHERE id = 2", {Variant::string("备注")});
  zp::AnyArray cells = run("SELECT note FROM sales WHERE id = 2");
  EXPECT_EQ(cells, (zp::AnyArray{bytes("\xB1\xB8\xD7\xA2")}));
}

TEST_F(SqlArrayTest, FailuresGiveAnEmptyArrayAndNoError) {
  // A statement that does not parse leaves both counts unwritten.
  zp::AnyArray cells = run("SELEKT id FROM sales");
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(rows, kUntouched);
  EXPECT_EQ(columns, kUntouched);
  EXPECT_TRUE(rpt::getAnyArray("no such alias", "SELECT 1", rows, columns).empty());
  // The path has a suffix added, so it names a file that does not exist.
  EXPECT_TRUE(rpt::getAnyArray("sqlite:" + temp.path() + ".missing", "SELECT 1", rows, columns).empty());
  EXPECT_TRUE(rpt::getAnyArray("sqlite:", "SELECT 1", rows, columns).empty());
  // A statement that would change the database is not run.
  EXPECT_TRUE(run("INSERT INTO sales (id) VALUES (10) RETURNING id").empty());
  // RETURNING makes an INSERT deliver rows like a query, so the table is counted again: still 4.
  EXPECT_EQ(run("SELECT COUNT(*) FROM sales"), (zp::AnyArray{Variant::int64(4)}));
  // A value that does not read as its column's type fails the whole call.
  temp.db().execute("INSERT INTO sales (id, sold) VALUES (9, 'not a date')");
  cells = run("SELECT sold FROM sales");
  EXPECT_TRUE(cells.empty());
  // The column count is written before the bad date is met, so it is 1 although the array is empty
  // and the readable dates of the other rows are dropped too.
  EXPECT_EQ(columns, 1);
}

TEST_F(SqlArrayTest, RowsBeyondTheCountAreAppendedAndMissingOnesDropped) {
  // The counting query sees only the first part (count 1); five rows arrive.
  zp::AnyArray cells = run("SELECT id FROM sales WHERE id = 1 UNION ALL SELECT id FROM sales ORDER BY 1");
  // One row from the first part and four from the second; sorted, the last cell is id 4.
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells.back(), Variant::int64(4));
  // Counted as 4, LIMIT returns 2.
  cells = run("SELECT id FROM sales ORDER BY id LIMIT 2");
  // The row count is lowered to what arrived, and no Null cells remain for the two rows that did
  // not come.
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cells, (zp::AnyArray{Variant::int64(1), Variant::int64(2)}));
}

TEST_F(SqlArrayTest, QueryWithoutFromIsOneRow) {
  // Constants are trimmed like column texts: 'x ' arrives as x.
  zp::AnyArray cells = run("SELECT 1 + 1, 'x '");
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(cells, (zp::AnyArray{Variant::int64(2), text("x")}));
}

}  // namespace
