/*
 * Checks that a SqliteDataset turns declared column types into field types, writes posted edits to
 * the right table row and refuses edits where a result row is not a record of one table. The
 * fixture builds a filled database file anew for each test. Tests open datasets on the fixture's
 * own connection and read the stored result back through storedText(), which uses a second
 * connection and so sees only what was committed. Further tests cover the connection itself:
 * queries that must not write, switched-off SQLite features, aliases and forward-only cursors.
 */
#include "platform/data/sqlite_dataset.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/data_error.h"
#include "platform/data/database_aliases.h"
#include "tests/platform_data/test_dates.h"
#include "platform/sys/format_settings.h"
#include "tests/platform_data/temp_database.h"

namespace {

using zp::DataError;
using zp::FieldType;
using zp::Variant;

using zptest::dateOf;

// GoogleTest builds a new fixture object for each test, so a test may change or drop rows without
// affecting the next one.
class SqliteDatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Dates are compared as text further down, so the formats start from their defaults whatever
    // ran earlier in the process.
    zp::resetFormatSettings();
    // The tables differ in how a row can be identified: items has an integer key, plain has only
    // the implicit rowid, and keyed has a two-column key and no rowid. Row 2 of items sets just id
    // and name, which leaves NULLs to read. The number in jul is a Julian day; 2460374.5 is
    // midnight at the start of 5 March 2024.
    temp.db().execute(
        "BEGIN;"
        "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20), qty SMALLINT, price REAL, note MEMO,"
        " pic BLOB, born DATE, stamp DATETIME, ok BOOLEAN, amount CURRENCY, extra);"
        "INSERT INTO items VALUES (1, 'bolt', 3, 1.5, 'long text', x'FFD8', '2024-03-05',"
        " '2024-03-05 06:00:00', 1, 2.25, 7);"
        "INSERT INTO items (id, name) VALUES (2, 'nut');"
        "CREATE TABLE plain (a TEXT, b INT);"
        "INSERT INTO plain VALUES ('x', 1), ('y', 2);"
        "CREATE TABLE keyed (code TEXT, part INT, label TEXT, PRIMARY KEY (code, part)) WITHOUT ROWID;"
        "INSERT INTO keyed VALUES ('A', 1, 'first'), ('A', 2, 'second');"
        "CREATE TABLE jul (d DATE);"
        "INSERT INTO jul VALUES (2460374.5);"
        "CREATE VIEW cheap AS SELECT * FROM items WHERE price < 2;"
        "COMMIT;");
  }

  // Constructing the dataset already runs the statement: tests read fields without calling open(),
  // and bad SQL throws from here.
  std::unique_ptr<zp::SqliteDataset> query(const std::string& sql, zp::QueryOptions options = {}) {
    return std::make_unique<zp::SqliteDataset>(temp.connection(), sql, options);
  }

  // A value as another connection sees it in the file.
  std::string storedText(const std::string& sql) {
    // A missing row and a NULL get their own markers, so neither can be mistaken for an empty
    // text. Only the first column of the first row is looked at.
    auto cursor = zp::SqliteConnection::open(temp.path())->openCursor(sql);
    return cursor->eof() ? "(no row)" : cursor->isNull(0) ? "(null)" : std::string(cursor->text(0));
  }

  // Constructed before SetUp and destroyed after the test body, so datasets local to a test are
  // gone before the file is removed.
  zptest::TempDatabase temp;
};

TEST_F(SqliteDatasetTest, MapsDeclaredTypesAndReadsValues) {
  auto items = query("SELECT * FROM items ORDER BY id");
  // The order follows the CREATE TABLE statement. The last column, extra, declares no type and is
  // still expected as LargeInt; its first row holds the integer 7.
  const FieldType expected[] = {FieldType::LargeInt, FieldType::String,  FieldType::SmallInt, FieldType::Float,
                                FieldType::Memo,     FieldType::Blob,    FieldType::Date,     FieldType::DateTime,
                                FieldType::Boolean,  FieldType::Currency, FieldType::LargeInt};
  // Must stop the test on failure, because the loop below indexes expected with the dataset's own
  // count.
  ASSERT_EQ(items->fieldCount(), 11);
  for (int i = 0; i < items->fieldCount(); ++i) EXPECT_EQ(items->field(i).type(), expected[i]) << i;
  EXPECT_EQ(items->fieldByName("born").asDateTime(), dateOf(2024, 3, 5));
  EXPECT_EQ(items->fieldByName("stamp").asString(), "2024-03-05 06:00:00");
  EXPECT_TRUE(items->fieldByName("ok").asBoolean());
  EXPECT_EQ(items->fieldByName("amount").value(), Variant::currency(2.25));
  zp::ByteArray picture;
  items->fieldByName("pic").saveToStream(picture);
  EXPECT_EQ(picture, (zp::ByteArray{0xFF, 0xD8}));
  EXPECT_EQ(items->recordCount(), 2);
  // The second record has no born or extra value; both must read as NULL, not as a zero date or
  // number.
  items->next();
  EXPECT_TRUE(items->fieldByName("born").isNull());
  EXPECT_TRUE(items->fieldByName("extra").isNull());

  // The column is declared DATE but the cell holds a number, so the value has to be converted from
  // a Julian day instead of parsed as text.
  auto julian = query("SELECT d FROM jul");
  EXPECT_EQ(julian->fieldByName("d").asDateTime(), dateOf(2024, 3, 5));
}

TEST_F(SqliteDatasetTest, PostWritesTheEditedFieldsToTheTable) {
  auto items = query("SELECT id, name, qty, born, ok FROM items WHERE id = 1");
  ASSERT_TRUE(items->canModify()) << items->readOnlyReason();
  items->edit();
  items->fieldByName("name").setString("螺栓 'quoted'");
  // A SmallInt field keeps a whole number: 2.5 ends up as 2, where rounding halves up would give
  // 3.
  items->fieldByName("qty").setFloat(2.5);
  // The added half day is noon. A DATE column stores the day alone, so the time must not show up
  // in the text read back.
  items->fieldByName("born").setDateTime(dateOf(2025, 1, 2) + 0.5);
  items->fieldByName("ok").setBoolean(false);
  EXPECT_EQ(storedText("SELECT name FROM items WHERE id = 1"), "bolt");  // nothing before post
  items->post();
  EXPECT_EQ(storedText("SELECT name FROM items WHERE id = 1"), "螺栓 'quoted'");
  EXPECT_EQ(storedText("SELECT qty FROM items WHERE id = 1"), "2");
  EXPECT_EQ(storedText("SELECT born FROM items WHERE id = 1"), "2025-01-02");
  EXPECT_EQ(storedText("SELECT ok FROM items WHERE id = 1"), "0");
  EXPECT_EQ(storedText("SELECT price FROM items WHERE id = 1"), "1.5");  // unwritten columns untouched

  // Reopening runs the query again, so the name now comes from the file and not from the record
  // buffer that was edited.
  items->close();
  items->open();
  EXPECT_EQ(items->fieldByName("name").asString(), "螺栓 'quoted'");
}

// The query selects neither a key nor the column it filters on, so the row can be found again only
// by a rowid the dataset fetches for itself. Row 'x' must keep its 1, which shows that the UPDATE
// reaches a single row.
TEST_F(SqliteDatasetTest, TablesWithoutKeyAreWrittenByRowid) {
  auto plain = query("SELECT b FROM plain WHERE a = 'y'");
  ASSERT_TRUE(plain->canModify()) << plain->readOnlyReason();
  ASSERT_EQ(plain->fieldCount(), 1);  // the rowid is not a field
  plain->edit();
  plain->fieldByName("b").setInteger(20);
  plain->post();
  EXPECT_EQ(storedText("SELECT b FROM plain WHERE a = 'y'"), "20");
  EXPECT_EQ(storedText("SELECT b FROM plain WHERE a = 'x'"), "1");
}

// Both key columns have to be in the select list for the dataset to be writable; their order there
// does not matter.
TEST_F(SqliteDatasetTest, TablesWithoutRowidAreWrittenByPrimaryKey) {
  auto keyed = query("SELECT label, part, code FROM keyed ORDER BY part");
  ASSERT_TRUE(keyed->canModify()) << keyed->readOnlyReason();
  // The second record is ('A', 2). It shares code 'A' with the first, so an UPDATE that matched on
  // code alone would change both labels.
  keyed->next();
  keyed->edit();
  keyed->fieldByName("label").setString("zweite");
  keyed->post();
  EXPECT_EQ(storedText("SELECT label FROM keyed WHERE part = 2"), "zweite");
  EXPECT_EQ(storedText("SELECT label FROM keyed WHERE part = 1"), "first");

  // Without code and part in the result no row can be addressed, and the reason has to name a
  // missing key column.
  auto withoutKey = query("SELECT label FROM keyed");
  EXPECT_FALSE(withoutKey->canModify());
  EXPECT_NE(withoutKey->readOnlyReason().find("'code'"), std::string::npos) << withoutKey->readOnlyReason();
}

TEST_F(SqliteDatasetTest, QueriesThatAreNotTableRecordsAreReadOnly) {
  // Joins, grouping, DISTINCT, aggregates, views, set operations and the schema table are refused,
  // as are queries that return no table column. A subquery in WHERE is refused too, even though
  // its rows still come from items.
  const char* readOnly[] = {
      "SELECT items.name, plain.b FROM items, plain",
      "SELECT i.name FROM items i JOIN plain p ON p.b = i.id",
      "SELECT name, COUNT(*) FROM items GROUP BY name",
      "SELECT DISTINCT name FROM items",
      "SELECT MAX(price) FROM items",
      "SELECT name FROM cheap",
      "SELECT name FROM items WHERE id IN (SELECT b FROM plain)",
      "SELECT a FROM plain UNION SELECT name FROM items",
      "SELECT name FROM sqlite_schema",
      "SELECT 1 + 1",
      "SELECT 1 FROM items",
  };
  for (const char* sql : readOnly) {
    auto set = query(sql);
    EXPECT_FALSE(set->canModify()) << sql;
    EXPECT_FALSE(set->readOnlyReason().empty()) << sql;
    EXPECT_THROW(set->edit(), DataError) << sql;
  }
  // The loop above already proved that this statement throws; here only the wording of the reason
  // is checked.
  try {
    query("SELECT MAX(price) FROM items")->edit();
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find("aggregates"), std::string::npos) << error.what();
  }
  // The same kind of query is writable by default, so it is the option alone that refuses here.
  auto asked = query("SELECT name FROM items", {.readOnly = true});
  EXPECT_FALSE(asked->canModify());
}

TEST_F(SqliteDatasetTest, ExpressionColumnsAreReadOnlyAndNeverSilentlyDropped) {
  auto items = query("SELECT id, name, price * 2 AS twice FROM items WHERE id = 1");
  ASSERT_TRUE(items->canModify()) << items->readOnlyReason();
  // The expression has no declared type. Its value in row 1 is 1.5 * 2 = 3.0, a real number, which
  // agrees with the Float expected below.
  zp::Field& twice = items->fieldByName("twice");
  EXPECT_TRUE(twice.readOnly());
  EXPECT_EQ(twice.type(), FieldType::Float);
  EXPECT_FALSE(items->fieldByName("name").readOnly());
  items->edit();
  // Lifting the flag lets a value into a field that has no column behind it. The post must then
  // fail, since leaving the value out of the UPDATE would lose the user's input unnoticed.
  twice.setReadOnly(false);
  twice.setFloat(9);
  EXPECT_THROW(items->post(), DataError);
  // A failed post keeps the record in edit state, so the input can still be corrected or
  // cancelled.
  EXPECT_EQ(items->state(), zp::DatasetState::Edit);
}

// The id and level are left unset, so SQLite assigns key 1 and the default 5. The dataset can show
// them only by reading the row back after the INSERT.
TEST_F(SqliteDatasetTest, AppendInsertsAndReadsBackTheNewRecord) {
  temp.db().execute("CREATE TABLE log (id INTEGER PRIMARY KEY, msg TEXT, level INT DEFAULT 5, at DATE)");
  auto log = query("SELECT * FROM log");
  log->append();
  log->fieldByName("msg").setString("hello");
  log->fieldByName("at").setDateTime(dateOf(2024, 3, 5));
  log->post();
  EXPECT_EQ(log->fieldByName("id").asInteger(), 1);
  EXPECT_EQ(log->fieldByName("level").asInteger(), 5);
  EXPECT_EQ(storedText("SELECT msg || '@' || at FROM log WHERE id = 1"), "hello@2024-03-05");
  // A second edit proves that the dataset took over the generated key: it has to update row 1, not
  // insert another.
  log->edit();
  log->fieldByName("msg").setString("changed");
  log->post();
  EXPECT_EQ(storedText("SELECT msg FROM log WHERE id = 1"), "changed");
}

TEST_F(SqliteDatasetTest, JulianDatesAreWrittenBackAsNumbers) {
  auto julian = query("SELECT d FROM jul");
  julian->edit();
  julian->fieldByName("d").setDateTime(dateOf(2024, 3, 6));
  julian->post();
  EXPECT_EQ(storedText("SELECT d FROM jul"), "2460375.5");
}

TEST_F(SqliteDatasetTest, ARecordGoneFromTheTableFailsThePost) {
  auto items = query("SELECT id, name FROM items WHERE id = 2");
  // The dataset has already loaded the record, so edit() still works; the UPDATE then matches no
  // row, and that must count as an error.
  temp.db().execute("DELETE FROM items WHERE id = 2");
  items->edit();
  items->fieldByName("name").setString("gone");
  EXPECT_THROW(items->post(), DataError);
  EXPECT_EQ(items->state(), zp::DatasetState::Edit);
}

// The first post has to find the row by its old key 2 while writing 20. The second must search for
// 20, so the dataset has to remember the new key after a post.
TEST_F(SqliteDatasetTest, ChangingTheIntegerKeyKeepsTheRecordReachable) {
  auto items = query("SELECT id, name FROM items WHERE id = 2");
  items->edit();
  items->fieldByName("id").setInteger(20);
  items->post();
  items->edit();
  items->fieldByName("name").setString("renumbered");
  items->post();
  EXPECT_EQ(storedText("SELECT name FROM items WHERE id = 20"), "renumbered");
}

// Statements that slip past the check that a query only reads still cannot
// write: the connection refuses writes while a query loads or reads.
TEST_F(SqliteDatasetTest, QueriesNeverWriteTheDatabase) {
  temp.db().execute("CREATE INDEX items_name ON items(name)");
  auto hasStatistics = [&] { return storedText("SELECT count(*) FROM sqlite_schema WHERE name = 'sqlite_stat1'"); };
  const std::function<void()> ways[] = {
      [&] { query("PRAGMA optimize", {.readOnly = true}); },
      [&] { query("PRAGMA optimize"); },
      [&] { temp.db().openCursor("PRAGMA optimize")->eof(); },
  };
  for (const auto& way : ways) {
    query("SELECT id FROM items WHERE name = 'bolt'");  // a query that used the index
    // Throwing and quietly doing nothing are both accepted; what counts is that no statistics
    // table appears.
    try {
      way();
    } catch (const DataError&) {
    }
    EXPECT_EQ(hasStatistics(), "0");
  }
  // The refusal has to end with the query: after a dataset is opened and dropped, the same
  // connection must accept an INSERT, taking plain from two rows to three.
  query("SELECT name FROM items").reset();
  temp.db().execute("INSERT INTO plain VALUES ('z', 3)");  // writes still work
  EXPECT_EQ(storedText("SELECT count(*) FROM plain"), "3");
}

// What the layer does not need is off: the tokenizer function that hands
// out a memory address of the process, and extension loading.
TEST_F(SqliteDatasetTest, ConnectionsAreDefensive) {
  auto cursor = temp.db().openCursor("SELECT fts3_tokenizer('simple')");
  ASSERT_FALSE(cursor->eof());
  EXPECT_TRUE(cursor->isNull(0));
  // Calling eof() covers a refusal that comes when the statement is stepped as well as one that
  // comes when it is opened.
  EXPECT_THROW(temp.db().openCursor("SELECT load_extension('libm.so.6')")->eof(), DataError);
  EXPECT_THROW(temp.db().execute("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'x'"), DataError);
}

TEST_F(SqliteDatasetTest, BadQueriesFail) {
  // A syntax error, an unknown column, a statement that writes, two statements in one text and an
  // empty text.
  const char* bad[] = {"SELEC name FROM items", "SELECT nothing FROM items", "UPDATE items SET qty = 0",
                       "SELECT 1; SELECT 2", ""};
  for (const char* sql : bad) EXPECT_THROW(query(sql), DataError) << sql;
  // The rejected UPDATE must not have run before it was refused.
  EXPECT_EQ(storedText("SELECT qty FROM items WHERE id = 1"), "3");
  EXPECT_THROW(zp::SqliteConnection::open(temp.path() + ".missing"), DataError);
}

TEST_F(SqliteDatasetTest, AliasesNameDatabases) {
  // Alias names ignore case: defined as "Stock", the name is found as "STOCK" and "stock".
  zp::databaseAliases().define("Stock", temp.connectionString());
  EXPECT_EQ(zp::databaseAliases().resolve("STOCK"), temp.connectionString());
  auto viaAlias = zp::openQuery("stock", "SELECT name FROM items ORDER BY id");
  EXPECT_EQ(viaAlias->fieldByName("name").asString(), "bolt");
  auto viaString = zp::openQuery(temp.connectionString(), "SELECT COUNT(*) AS n FROM items");
  EXPECT_EQ(viaString->fieldByName("n").asInteger(), 2);
  EXPECT_TRUE(zp::databaseAliases().remove("stock"));
  EXPECT_THROW(zp::openQuery("stock", "SELECT 1"), DataError);
  EXPECT_THROW(zp::openQuery("nosuch:thing", "SELECT 1"), DataError);
  // Opening by connection string must not create a missing file.
  EXPECT_THROW(zp::openQuery("sqlite:" + temp.path() + ".missing", "SELECT 1"), DataError);
}

TEST_F(SqliteDatasetTest, CursorsReadStraightFromTheStatement) {
  auto cursor = temp.db().openCursor("SELECT born, name, qty + 0.5 AS half, extra FROM items ORDER BY id");
  // The cursor steps through the statement without loading it, so the number of rows is not known
  // and is reported as -1.
  EXPECT_EQ(cursor->recordCount(), -1);
  EXPECT_EQ(cursor->columnType(0), FieldType::Date);
  // columnType() goes by the declaration, which an expression lacks. cellType() goes by the value
  // in the current row, here 3 + 0.5 = 3.5.
  EXPECT_EQ(cursor->columnType(2), FieldType::Unknown);
  ASSERT_FALSE(cursor->eof());
  EXPECT_EQ(cursor->displayText(0), "2024-03-05");
  EXPECT_EQ(cursor->text(1), "bolt");
  EXPECT_EQ(cursor->cellType(2), FieldType::Float);
  EXPECT_EQ(cursor->value(2), Variant::real(3.5));
  EXPECT_EQ(cursor->value(3), Variant::int64(7));
  cursor->next();
  EXPECT_TRUE(cursor->isNull(0));
  cursor->next();
  EXPECT_TRUE(cursor->eof());
}

}  // namespace
