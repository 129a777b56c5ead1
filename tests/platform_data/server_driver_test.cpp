// The data layer's behaviour that a server database must share with the
// embedded one, run against both drivers: SQLite on a file and PostgreSQL on
// a private server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/database_aliases.h"
#include "platform/sys/format_settings.h"
#include "tests/platform_data/pg_server.h"
#include "tests/platform_data/temp_database.h"
#include "tests/platform_data/test_dates.h"

namespace {

using zp::DataError;
using zp::FieldType;
using zp::Variant;

// One database of a driver, empty but for the table the cases share.
class DriverDatabase {
 public:
  // Virtual because the fixture owns and deletes the databases through a pointer to this base.
  virtual ~DriverDatabase() = default;
  // An empty answer means ready, which is how ZP_REQUIRE_PG reads it. A driver that needs no
  // installed server keeps these two defaults.
  virtual std::string unavailable() const { return {}; }
  virtual bool installed() const { return true; }
  virtual std::string connectionString() const = 0;
  // Tests call this again when they need a second connection beside db_, to see committed data or
  // to compete for a row.
  std::shared_ptr<zp::Connection> connect() const { return zp::openConnectionString(connectionString()); }
};

class SqliteDatabase : public DriverDatabase {
 public:
  std::string connectionString() const override { return file_.connectionString(); }

 private:
  zptest::TempDatabase file_;
};

class PgDatabase : public DriverDatabase {
 public:
  std::string unavailable() const override { return server_.unavailable(); }
  bool installed() const override { return server_.installed(); }
  std::string connectionString() const override { return server_.connectionString(); }

 private:
  // The server starts in this member's constructor and is removed in its destructor, so its
  // lifetime is that of the database object.
  zptest::PgServer server_;
};

struct Driver {
  const char* name;
  // A factory rather than an object: kDrivers is built at program start, and no server should be
  // started before a test asks for one.
  std::function<std::unique_ptr<DriverDatabase>()> make;
};

const Driver kDrivers[] = {
    {"sqlite", [] { return std::make_unique<SqliteDatabase>(); }},
    {"postgresql", [] { return std::make_unique<PgDatabase>(); }},
};

class BothDrivers : public ::testing::TestWithParam<Driver> {
 protected:
  void SetUp() override {
    zp::resetFormatSettings();
    database_ = GetParam().make();
    // Must come before connect(). The macro returns from SetUp on a skip or a failure, and
    // GoogleTest then leaves out the test body, so no test runs with a null db_.
    ZP_REQUIRE_PG(*database_);
    db_ = database_->connect();
    // The primary key is what makes a dataset over this table editable, and the default on note
    // lets a test check that values filled in by the database are read back.
    db_->execute(
        "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20), qty SMALLINT, price DOUBLE PRECISION,"
        " ok BOOLEAN, born DATE, stamp TIMESTAMP, pic BYTEA, note TEXT DEFAULT 'none')");
    db_->execute("INSERT INTO items (id, name, qty, price, ok, born, stamp, pic) VALUES"
                 " (1, 'bolt', 3, 1.5, TRUE, '2024-03-05', '2024-03-05 06:00:00', ?)",
                 {Variant::bytes({0xFF, 0xD8})});
    // The columns not named stay null, except note, which takes its default. Tests use this second
    // row for null reads.
    db_->execute("INSERT INTO items (id, name) VALUES (2, 'nut')");
    // A table without a key and, below, a view serve the queries that have to be read-only.
    db_->execute("CREATE TABLE plain (a TEXT, b INTEGER)");
    db_->execute("INSERT INTO plain VALUES ('x', 1)");
    db_->execute("CREATE VIEW cheap AS SELECT * FROM items WHERE price < 2");
  }

  // A value as another connection sees it.
  std::string stored(const std::string& sql) {
    // A separate connection sees committed data alone, so a match proves that the write left db_.
    // Its pointer is a temporary that ends with this statement, leaving the cursor to keep what it
    // needs. The text is copied because the cursor ends on return.
    auto cursor = database_->connect()->openCursor(sql);
    return cursor->eof() ? "(no row)" : cursor->isNull(0) ? "(null)" : std::string(cursor->text(0));
  }

  // Declared before db_, so that the connection is released before the database is removed.
  std::unique_ptr<DriverDatabase> database_;
  std::shared_ptr<zp::Connection> db_;
};

TEST_P(BothDrivers, FieldsReadTheirTypesAndValues) {
  auto items = db_->openDataset("SELECT name, qty, price, ok, born, stamp, pic, note FROM items ORDER BY id");
  struct Expected { const char* field; FieldType type; Variant value; };
  // The first row's values in native form: 06:00 is a quarter of a day, hence the 0.25 added to
  // the stamp, and note holds the default because the insert did not name it.
  const Expected expected[] = {
      {"name", FieldType::String, Variant::string("bolt")},
      {"qty", FieldType::SmallInt, Variant::smallInt(3)},
      {"price", FieldType::Float, Variant::real(1.5)},
      {"ok", FieldType::Boolean, Variant::boolean(true)},
      {"born", FieldType::Date, Variant::date(zptest::dateOf(2024, 3, 5))},
      {"stamp", FieldType::DateTime, Variant::date(zptest::dateOf(2024, 3, 5) + 0.25)},
      {"pic", FieldType::Blob, Variant::bytes({0xFF, 0xD8})},
      {"note", FieldType::String, Variant::string("none")},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(items->fieldByName(e.field).type(), e.type) << e.field;
    EXPECT_EQ(items->fieldByName(e.field).value(), e.value) << e.field;
  }
  // The same rows are read through a cursor, which addresses columns by position from 0 and has to
  // agree with the dataset on type and display text.
  auto cursor = db_->openCursor("SELECT born, name, pic FROM items ORDER BY id");
  ASSERT_FALSE(cursor->eof());
  EXPECT_EQ(cursor->columnType(0), FieldType::Date);
  EXPECT_EQ(cursor->displayText(0), items->fieldByName("born").displayText());
  EXPECT_EQ(cursor->text(1), "bolt");
  EXPECT_EQ(cursor->value(2), Variant::bytes({0xFF, 0xD8}));
  cursor->next();
  EXPECT_TRUE(cursor->isNull(0));
  cursor->next();
  EXPECT_TRUE(cursor->eof());
  items->next();
  EXPECT_TRUE(items->fieldByName("qty").isNull());
  EXPECT_TRUE(items->fieldByName("born").isNull());
}

TEST_P(BothDrivers, PostWritesTheEditedFieldsByKey) {
  auto items = db_->openDataset("SELECT * FROM items ORDER BY id");
  items->edit();
  items->fieldByName("name").setString("螺栓");
  items->fieldByName("born").setDateTime(zptest::dateOf(2025, 1, 2));
  items->fieldByName("pic").setBytes({1, 2, 3});
  items->post();
  EXPECT_EQ(stored("SELECT name FROM items WHERE id = 1"), "螺栓");
  EXPECT_EQ(stored("SELECT qty FROM items WHERE id = 1"), "3");  // untouched
  auto check = database_->connect()->openDataset("SELECT born, pic FROM items WHERE id = 1");
  EXPECT_EQ(check->fieldByName("born").asDateTime(), zptest::dateOf(2025, 1, 2));
  EXPECT_EQ(check->fieldByName("pic").value(), Variant::bytes({1, 2, 3}));

  // The appended record leaves note unset, so the check after the post shows that the stored row
  // was read again.
  items->append();
  items->fieldByName("id").setInteger(7);
  items->fieldByName("name").setString("washer");
  items->post();
  EXPECT_EQ(items->fieldByName("note").asString(), "none");  // the default, read back
  EXPECT_EQ(stored("SELECT name FROM items WHERE id = 7"), "washer");
  items->edit();
  items->fieldByName("qty").setInteger(9);
  items->post();  // the new record is reachable by its key
  EXPECT_EQ(stored("SELECT qty FROM items WHERE id = 7"), "9");
}

TEST_P(BothDrivers, QueriesThatAreNotTableRecordsAreReadOnly) {
  // These rows come from a join, a group, an aggregate, a view, no table at all or a constant, so
  // there is no single table record to which an edit could be written.
  const char* readOnly[] = {
      "SELECT items.name, plain.b FROM items, plain",
      "SELECT name, COUNT(*) FROM items GROUP BY name",
      "SELECT MAX(price) FROM items",
      "SELECT name FROM cheap",
      "SELECT 1 + 1",
      "SELECT 1 FROM items",
  };
  for (const char* sql : readOnly) {
    auto set = db_->openDataset(sql);
    EXPECT_FALSE(set->canModify()) << sql;
    EXPECT_THROW(set->edit(), DataError) << sql;
  }
  // The option makes a query read-only that could be edited without it.
  EXPECT_FALSE(db_->openDataset("SELECT * FROM items", {.readOnly = true})->canModify());
  // The key is selected, so the records can be edited, but twice is computed and has no column to
  // write to, which makes that one field read-only.
  auto expression = db_->openDataset("SELECT id, qty * 2 AS twice FROM items");
  EXPECT_TRUE(expression->canModify());
  EXPECT_TRUE(expression->fieldByName("twice").readOnly());
}

TEST_P(BothDrivers, QueriesNeverChangeTheDatabase) {
  // Besides writes, the list holds a misspelt keyword, an unknown column and an empty text: they
  // must fail with the same error type.
  const char* writing[] = {"UPDATE items SET qty = 0", "DELETE FROM items", "SELEC name FROM items",
                           "SELECT nothing FROM items", ""};
  for (const char* sql : writing) {
    EXPECT_THROW(db_->openDataset(sql), DataError) << sql;
    // eof() is part of the check because a driver may report the error on opening or on the first
    // access; either passes.
    EXPECT_THROW(db_->openCursor(sql)->eof(), DataError) << sql;
  }
  db_->beginTransaction();
  db_->execute("UPDATE items SET qty = 5 WHERE id = 1");
  // PostgreSQL normally rejects further statements once one has failed in a transaction. The
  // refused query must therefore leave the transaction usable, with the earlier qty of 5 still
  // visible and ready to commit.
  EXPECT_THROW(db_->openCursor("UPDATE items SET qty = 0")->eof(), DataError);
  EXPECT_EQ(db_->openCursor("SELECT qty FROM items WHERE id = 1")->value(0).asInt64(), 5);
  db_->commit();
  EXPECT_EQ(stored("SELECT qty FROM items WHERE id = 1"), "5");
  // Both rows are still there, so the DELETE tried above had no effect.
  EXPECT_EQ(stored("SELECT count(*) FROM items"), "2");
}

TEST_P(BothDrivers, TransactionsCommitOrRollBack) {
  EXPECT_FALSE(db_->inTransaction());
  db_->beginTransaction();
  EXPECT_TRUE(db_->inTransaction());
  db_->execute("UPDATE items SET qty = ? WHERE id = ?", {Variant::int64(8), Variant::int64(1)});
  db_->rollback();
  EXPECT_FALSE(db_->inTransaction());
  EXPECT_EQ(stored("SELECT qty FROM items WHERE id = 1"), "3");
  db_->beginTransaction();
  // execute() returns the number of rows changed: ids 1 and 2 are both above 0.
  EXPECT_EQ(db_->execute("UPDATE items SET qty = ? WHERE id > ?", {Variant::int64(8), Variant::int64(0)}), 2);
  db_->commit();
  EXPECT_EQ(stored("SELECT qty FROM items WHERE id = 2"), "8");
}

// A refused write inside a transaction fails alone: what was written before
// it in the transaction still commits.
TEST_P(BothDrivers, ARefusedWriteKeepsTheTransaction) {
  // NOT NULL is what makes the database refuse the second post below.
  db_->execute("CREATE TABLE strict (id INTEGER PRIMARY KEY, q INTEGER NOT NULL)");
  db_->execute("INSERT INTO strict VALUES (1, 1), (2, 2)");
  auto rows = db_->openDataset("SELECT * FROM strict ORDER BY id");
  db_->beginTransaction();
  rows->edit();
  rows->fieldByName("q").setInteger(100);
  // This write succeeds inside the open transaction and is the one that has to survive the
  // refusal.
  rows->post();
  rows->next();
  rows->edit();
  rows->fieldByName("q").setNull();
  EXPECT_THROW(rows->post(), DataError);
  // Drops the refused null before the commit, so row 2 keeps its value of 2.
  rows->cancel();
  db_->commit();
  EXPECT_EQ(stored("SELECT q FROM strict WHERE id = 1"), "100");
  EXPECT_EQ(stored("SELECT q FROM strict WHERE id = 2"), "2");
}

TEST_P(BothDrivers, ARecordGoneFromTheTableFailsThePost) {
  auto items = db_->openDataset("SELECT * FROM items ORDER BY id");
  // The dataset has already read row 1, so it still shows a record that the table no longer has.
  // The update then matches no row, which must be an error rather than a silent success.
  database_->connect()->execute("DELETE FROM items WHERE id = 1");
  items->edit();
  items->fieldByName("qty").setInteger(4);
  EXPECT_THROW(items->post(), DataError);
}

TEST_P(BothDrivers, ALockedRowWaitsForTheBusyTimeoutThenFails) {
  auto holder = database_->connect();
  holder->beginTransaction();
  // The uncommitted update holds the lock until the rollback at the end. Opening the dataset below
  // still works, since the lock stops writers and not readers.
  holder->execute("UPDATE items SET qty = 6 WHERE id = 1");
  db_->setBusyTimeout(std::chrono::milliseconds(100));
  auto items = db_->openDataset("SELECT * FROM items WHERE id = 1");
  items->edit();
  items->fieldByName("qty").setInteger(4);
  const auto start = std::chrono::steady_clock::now();
  try {
    items->post();
    ADD_FAILURE() << "the post went through a lock";
  } catch (const DataError& e) {
    const std::string message = e.what();
    EXPECT_TRUE(message.find("lock") != std::string::npos) << message;
  }
  // The lower bound proves that the post waited for the timeout instead of failing at once. There
  // is no upper bound, so a slow machine does not fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  holder->rollback();
}

// The last argument names each run after its driver, giving test names that end in /sqlite or
// /postgresql instead of a number.
INSTANTIATE_TEST_SUITE_P(Drivers, BothDrivers, ::testing::ValuesIn(kDrivers),
                         [](const ::testing::TestParamInfo<Driver>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What only the server driver does: its connection forms, and two users
// writing the same row.
class PgDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZP_REQUIRE_PG(server_);
    db_ = zp::openConnectionString(server_.connectionString());
    db_->execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER)");
    db_->execute("INSERT INTO items VALUES (1, '螺栓', 3)");
  }
  // Declared before db_, so the connection is released before the server is stopped.
  zptest::PgServer server_;
  std::shared_ptr<zp::Connection> db_;
};

TEST_F(PgDriverTest, UrisKeyValueStringsAndAliasesConnect) {
  // A newly opened cursor already stands on its first row, so the text can be read without calling
  // next().
  EXPECT_EQ(zp::openConnectionString(server_.uri())->openCursor("SELECT name FROM items")->text(0), "螺栓");
  zp::databaseAliases().define("books", server_.connectionString());
  auto viaAlias = zp::openQuery("books", "SELECT name, qty FROM items WHERE name = '螺栓'");
  EXPECT_EQ(viaAlias->fieldByName("qty").asInteger(), 3);
  // Aliases are held outside the fixture, so the name is removed to keep it from later tests.
  zp::databaseAliases().remove("books");
  // The folder given as host does not exist, so opening the connection itself has to throw.
  EXPECT_THROW(zp::openConnectionString("postgresql://nobody@/nothing?host=/nonexistent"), DataError);
}

TEST_F(PgDriverTest, QueriesWithoutTheWholeKeyAreReadOnly) {
  // The table has a key, but the query leaves out id, so a post could not tell which row to
  // update.
  auto names = db_->openDataset("SELECT name FROM items");
  EXPECT_FALSE(names->canModify());
  try {
    names->edit();
    ADD_FAILURE() << "a record without its key was edited";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("primary key"), std::string::npos) << e.what();
  }
  // Here the whole row is selected, yet the table has no key, with the same result.
  db_->execute("CREATE TABLE loose (a TEXT)");
  EXPECT_FALSE(db_->openDataset("SELECT * FROM loose")->canModify());
}

// Two users read the same row; the second one's write of the value the first
// changed is refused rather than overwriting it (no lost update).
TEST_F(PgDriverTest, AWriteOverAnotherUsersChangeIsRefused) {
  auto first = db_->openDataset("SELECT * FROM items");
  // Both datasets read qty as 3 before either one writes.
  auto second = zp::openConnectionString(server_.connectionString())->openDataset("SELECT * FROM items");
  first->edit();
  first->fieldByName("qty").setInteger(4);
  first->post();
  second->edit();
  second->fieldByName("qty").setInteger(5);
  try {
    // The second user read 3 but the row now holds 4, so the write of 5 must be refused.
    second->post();
    ADD_FAILURE() << "the second write overwrote the first";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("another user"), std::string::npos) << e.what();
  }
  EXPECT_EQ(db_->openCursor("SELECT qty FROM items")->value(0), Variant::integer(4));
}

}  // namespace
