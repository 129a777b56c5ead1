// Registered database fields: reads in the lexer, writes from assignments.
#include "tests/interpreter/script_runner.h"

#include <sqlite3.h>
#include <unistd.h>

#include "platform/data/database_aliases.h"
#include "platform/data/memory_dataset.h"

namespace {

using zeltest::runOn;

// Holds one filled record and one made of nulls. The dataset is deliberately not bound in SetUp:
// the tests bind it themselves, because the second argument of ZelAddDataSet decides whether
// scripts may write to it.
class FieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_.addField("NAME", zp::FieldType::String);
    ds_.addField("QTY", zp::FieldType::Integer);
    ds_.addField("PRICE", zp::FieldType::Float);
    ds_.addField("PAID", zp::FieldType::Boolean);
    ds_.addField("DAY", zp::FieldType::Date);
    // Built from a full FieldDef because its last flag matters: reading TOTAL works, but
    // WriteErrors expects 105 when a script assigns to it.
    ds_.addField(zp::FieldDef{"TOTAL", zp::FieldType::Unknown, false, false, true});
    ds_.addField("PIC", zp::FieldType::Blob);
    ds_.appendRecord({zp::Variant::string("bolt"), zp::Variant::integer(3), zp::Variant::real(2.5),
                      zp::Variant::boolean(true), zp::Variant::date(45322), zp::Variant::real(99),
                      zp::Variant::null()});
    ds_.appendRecord({zp::Variant::null(), zp::Variant::null(), zp::Variant::null(), zp::Variant::null(),
                      zp::Variant::null(), zp::Variant::null(), zp::Variant::null()});
    ds_.open();
    ds_.first();
    // The arguments are the name used in scripts, the field's name in the dataset and the
    // dataset's number. Registration comes before any dataset is bound, so a wrong name or number
    // shows up only when a script uses it.
    for (const char* f : {"NAME", "QTY", "PRICE", "PAID", "DAY", "TOTAL", "PIC"}) y_.ZelAddDbField(f, f, 0);
    // Three deliberate misfits: a field the dataset lacks, a dataset number nobody binds, and a
    // script name in lower case.
    y_.ZelAddDbField("GHOST", "NO_SUCH_FIELD", 0);
    y_.ZelAddDbField("FAR", "NAME", 5);
    y_.ZelAddDbField("lower", "NAME", 0);
  }

  zp::MemoryDataset ds_;
  // The interpreter is given the address of this pointer, not the dataset itself, so the pointer
  // must stay alive as long as y_ may use it. Members are destroyed in reverse order, so y_ goes
  // first; keep it declared last.
  zp::Dataset* current_ = &ds_;
  zel::TYacc y_{0};
};

TEST_F(FieldsTest, ReadsByType) {
  y_.ZelAddDataSet(&current_, true);
  EXPECT_EQ(runOn(y_, "NAME + \"!\"").text, "bolt!");
  EXPECT_EQ(runOn(y_, "QTY * PRICE").text, "7.5");
  EXPECT_EQ(runOn(y_, "PAID").text, "TRUE");
  EXPECT_EQ(runOn(y_, "DAY + 1").text, "2024-02-01");
  EXPECT_EQ(runOn(y_, "TOTAL").text, "99");
  // Moving the dataset is enough: the next run reads the new current record without binding
  // anything again.
  ds_.next();
  EXPECT_EQ(runOn(y_, "ISNULL(NAME) AND ISNULL(QTY) AND ISNULL(DAY)").text, "TRUE");
}

TEST_F(FieldsTest, ReadErrors) {
  y_.ZelAddDataSet(&current_, true);
  // PIC fails for its type, GHOST because the field is missing, and FAR because no dataset has
  // number 5.
  struct Row { const char* script; int32_t kind; };
  const Row rows[] = {{"PIC", 101}, {"GHOST", 103}, {"FAR", 100}};
  for (const Row& r : rows) {
    zeltest::Outcome o = runOn(y_, r.script);
    EXPECT_EQ(o.ret, -1) << r.script;
    EXPECT_EQ(o.kind, r.kind) << r.script;
  }
  EXPECT_EQ(runOn(y_, "lower").kind, -1);  // registered in lower case: never found, a new name
}

TEST_F(FieldsTest, WritesRoundToEvenAndMarkTheDataset) {
  y_.ZelAddDataSet(&current_, true);
  zp::MemoryDataset other;
  zp::Dataset* otherRef = &other;
  // Bound as number 1 and left alone, so that ZelDataUpdate can be seen to report only the dataset
  // that was written. Number 99 does not exist and answers false as well.
  y_.ZelAddDataSet(&otherRef, true);
  // Halves go to the even neighbour: 2.5 is stored as 2 and 3.5 as 4. Rounding halves up would
  // give 3 for the first.
  EXPECT_EQ(runOn(y_, "QTY = 2.5").ret, 0);
  EXPECT_EQ(ds_.fieldByName("QTY").asInteger(), 2);
  EXPECT_EQ(runOn(y_, "QTY = 3.5\nQTY").text, "4");
  EXPECT_EQ(ds_.state(), zp::DatasetState::Edit);  // the host posts
  EXPECT_TRUE(y_.ZelDataUpdate(0));
  EXPECT_FALSE(y_.ZelDataUpdate(1));
  EXPECT_FALSE(y_.ZelDataUpdate(99));
  zeltest::Outcome o = runOn(y_, "NAME = NULL");
  EXPECT_EQ(o.kind, -1);
  EXPECT_TRUE(ds_.fieldByName("NAME").isNull());
  EXPECT_EQ(runOn(y_, "PAID = FALSE\nDAY = TODATE(2020,1,2)\nPRICE = 1.25\nPRICE").text, "1.25");
  EXPECT_FALSE(ds_.fieldByName("PAID").asBoolean());
  EXPECT_EQ(runOn(y_, "NAME = 5").kind, 1);  // a string field takes strings only
}

TEST_F(FieldsTest, WriteErrors) {
  // Bound without write permission, the assignment ends with 102 before the dataset is touched,
  // which is why its state is still Browse.
  y_.ZelAddDataSet(&current_, false);
  zeltest::Outcome o = runOn(y_, "QTY = 1");
  EXPECT_EQ(o.kind, 102);
  EXPECT_EQ(o.text, "第1行，企图修改只读的数据库表字段！");
  EXPECT_EQ(ds_.state(), zp::DatasetState::Browse);
  // A second interpreter binds the same dataset as writable, so the errors that follow come from
  // the field and the dataset, not from the binding.
  zel::TYacc writable(0);
  writable.ZelAddDataSet(&current_, true);
  writable.ZelAddDbField("TOTAL", "TOTAL", 0);
  EXPECT_EQ(runOn(writable, "TOTAL = 1").kind, 105);
  // Drops an edit that the refused assignment may have begun, before the dataset is made
  // read-only.
  ds_.cancel();
  ds_.setReadOnly(true);
  writable.ZelAddDbField("QTY", "QTY", 0);
  EXPECT_EQ(runOn(writable, "QTY = 1").kind, 104);
}

// Every integer width refuses what it cannot hold, the widest one too.
TEST(IntegerFields, ValuesOutsideTheWidthAreRefused) {
  struct Row { zp::FieldType type; const char* value; };
  // The values lie just or far outside their types: SmallInt ends at 32767, Word has no negatives,
  // and 4294967296 is 2^32, beyond 32 bits. Its square is 2^64, beyond a signed 64-bit number, and
  // the last row is -2^65.
  const Row rows[] = {
      {zp::FieldType::SmallInt, "70000"},           {zp::FieldType::Word, "-1"},
      {zp::FieldType::Integer, "4294967296"},       {zp::FieldType::LargeInt, "4294967296 * 4294967296"},
      {zp::FieldType::LargeInt, "VAL(\"1e300\")"}, {zp::FieldType::AutoInc, "-4294967296 * 4294967296 * 2"},
  };
  for (const Row& r : rows) {
    zp::MemoryDataset ds;
    ds.addField("Q", r.type);
    ds.appendRecord({zp::Variant::int64(5)});
    ds.open();
    zp::Dataset* ref = &ds;
    zel::TYacc y(0);
    y.ZelAddDataSet(&ref, true);
    y.ZelAddDbField("Q", "Q", 0);
    zeltest::Outcome o = runOn(y, std::string("Q = ") + r.value);
    EXPECT_EQ(o.kind, 104) << zp::fieldTypeName(r.type) << " " << r.value;
    // A refused value must leave the old one in place, neither cut to the width nor wrapped round.
    EXPECT_EQ(ds.fieldByName("Q").asInteger(), 5) << zp::fieldTypeName(r.type) << " " << r.value;
  }
}

// The flag on a single field does not stop a script, unlike a read-only dataset, which gives 104.
// After the write the flag must still be set, so that other users of the field find it unchanged.
TEST_F(FieldsTest, ReadOnlyFieldIsWrittenAndKeepsItsFlag) {
  y_.ZelAddDataSet(&current_, true);
  ds_.fieldByName("QTY").setReadOnly(true);
  EXPECT_EQ(runOn(y_, "QTY = 7").ret, 0);
  EXPECT_EQ(ds_.fieldByName("QTY").asInteger(), 7);
  EXPECT_TRUE(ds_.fieldByName("QTY").readOnly());
}

TEST(ReportDatasets, ModeTwoReadsThroughTheBinding) {
  zp::MemoryDataset report;
  report.addField("AMOUNT", zp::FieldType::Currency);
  report.appendRecord({zp::Variant::currency(12.5)});
  report.open();
  report.first();
  zp::Dataset* ref = &report;
  zel::TYacc y(2);
  // Negative numbers choose the report datasets: -1 goes through RptDataSet, a direct pointer, and
  // -2 through RptDataSetRef, a pointer to a pointer.
  y.ZelAddDbField("AMT", "AMOUNT", -1);
  y.ZelAddDbField("AMT2", "AMOUNT", -2);
  EXPECT_EQ(runOn(y, "AMT").kind, 100);  // DsFlags bit clear
  y.RptDataSet = &report;
  y.RptDataSetRef = &ref;
  // Setting the pointers is not enough; a dataset is used only when its bit is set here. Both
  // names then read the same 12.5, which adds up to 25.
  y.DsFlags = zel::kUseRptDataSet | zel::kUseRptDataSetRef;
  EXPECT_EQ(runOn(y, "AMT + AMT2").text, "25");
  EXPECT_EQ(runOn(y, "AMT = 1").kind, 102);  // report datasets are not written
  zel::TYacc plain(0);
  plain.ZelAddDbField("AMT", "AMOUNT", -1);
  EXPECT_EQ(runOn(plain, "AMT").kind, -1);  // outside mode 2 the record is invisible
}

TEST(SqliteFields, AssignmentReachesTheDatabase) {
  char path[] = "/tmp/zel_fields_XXXXXX";
  // mkstemp creates an empty file under a unique name; only the name is needed, so the descriptor
  // is closed and SQLite opens the file itself.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path, &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE goods(id INTEGER PRIMARY KEY, amount REAL, words TEXT);"
                         "INSERT INTO goods(amount) VALUES (1234.5), (0.05);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  {
    // The inner block ends the life of the interpreter and the dataset before the result is read
    // back through a new query.
    std::unique_ptr<zp::Dataset> ds = zp::openQuery(std::string("sqlite:") + path, "SELECT * FROM goods");
    zp::Dataset* ref = ds.get();
    zel::TYacc y(0);
    y.ZelAddDataSet(&ref, true);
    y.ZelAddDbField("AMOUNT", "amount", 0);
    y.ZelAddDbField("WORDS", "words", 0);
    ds->first();
    while (!ds->eof()) {
      // One script serves both rows, since AMOUNT is read from the current record on each run. The
      // assignment only changes the record being edited; post() has to store it before next()
      // moves on.
      EXPECT_EQ(runOn(y, "WORDS = 中文人民币金额(AMOUNT)").ret, 0);
      ds->post();
      ds->next();
    }
  }
  // A fresh query reads what the database holds, not values left in the first dataset. 1234.5 is
  // written out with 整 at the end, while 0.05 has no yuan part at all.
  std::unique_ptr<zp::Dataset> check = zp::openQuery(std::string("sqlite:") + path, "SELECT words FROM goods");
  check->first();
  EXPECT_EQ(check->fieldByName("words").asString(), "壹仟贰佰叁拾肆元伍角整");
  check->next();
  EXPECT_EQ(check->fieldByName("words").asString(), "零伍分");
  unlink(path);
}

}  // namespace
