/*
 * Drives the in-memory dataset through its states: Browse, Edit, Insert and CalcFields. Writes go
 * to the current record's pending copy, which post() keeps and cancel() or close() drops, while
 * moving to another record posts it. The fixture defines its fields first, then adds two records
 * and opens the set, so tests start on "bolt" at record 0. Further tests build their own sets for
 * empty data, name lookup, host-supplied records and calculated fields.
 */
#include "platform/data/memory_dataset.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "tests/platform_data/test_dates.h"

namespace {

using zp::DatasetState;
using zp::DataError;
using zp::FieldType;
using zp::Variant;

using zptest::dateOf;

class MemoryDatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.addField("NAME", FieldType::String);
    data.addField("QTY", FieldType::Integer);
    data.addField("PRICE", FieldType::Float);
    data.addField("DAY", FieldType::Date);
    zp::FieldDef total{"TOTAL", FieldType::Float};
    // The flag is set on the definition before it is added; the field can still be made writable
    // later through setReadOnly(false).
    total.readOnly = true;
    data.addField(total);
    data.appendRecord(
        {Variant::string("bolt"), Variant::integer(3), Variant::real(1.5), Variant::date(dateOf(2024, 3, 5))});
    // Values follow the order of the fields. This record stops after QTY, so PRICE reads as null,
    // and the text "7" is converted to the integer 7.
    data.appendRecord({Variant::string("nut"), Variant::string("7")});
    data.open();
  }
  zp::MemoryDataset data{"stock"};
};

TEST_F(MemoryDatasetTest, EditPostAndCancel) {
  EXPECT_EQ(data.state(), DatasetState::Browse);
  data.edit();
  // The lower-case name finds NAME, and the new text is readable at once although it is not yet
  // posted.
  data.fieldByName("name").setString("screw");
  EXPECT_TRUE(data.modified());
  EXPECT_EQ(data.fieldByName("NAME").asString(), "screw");
  data.cancel();
  EXPECT_EQ(data.state(), DatasetState::Browse);
  EXPECT_EQ(data.fieldByName("NAME").asString(), "bolt");

  data.edit();
  data.fieldByName("QTY").setFloat(12);
  data.post();
  EXPECT_EQ(data.state(), DatasetState::Browse);
  EXPECT_EQ(data.fieldByName("QTY").asInteger(), 12);
}

TEST_F(MemoryDatasetTest, WritesNeedEditStateAndAWritableField) {
  EXPECT_THROW(data.fieldByName("NAME").setString("x"), DataError);
  data.edit();
  EXPECT_THROW(data.fieldByName("TOTAL").setFloat(1), DataError);
  data.fieldByName("TOTAL").setReadOnly(false);
  data.fieldByName("TOTAL").setFloat(4.5);
  EXPECT_EQ(data.fieldByName("TOTAL").asFloat(), 4.5);
  // Ends the edit first, so that the refusals below are met by a dataset in Browse.
  data.cancel();

  data.setReadOnly(true);
  EXPECT_FALSE(data.canModify());
  EXPECT_THROW(data.edit(), DataError);
  EXPECT_THROW(data.append(), DataError);
  EXPECT_THROW(data.post(), DataError);
}

TEST_F(MemoryDatasetTest, NullValues) {
  data.next();
  zp::Field& price = data.fieldByName("PRICE");
  EXPECT_TRUE(price.isNull());
  // A null reads as 0 or as empty text, so isNull() is what tells it from a real zero.
  EXPECT_EQ(price.asFloat(), 0);
  EXPECT_EQ(price.asString(), "");
  data.first();
  data.edit();
  // Blank text counts as empty for a number field and stores null instead of failing to parse.
  data.fieldByName("QTY").setString(" ");
  EXPECT_TRUE(data.fieldByName("QTY").isNull());
  data.fieldByName("NAME").setNull();
  EXPECT_TRUE(data.fieldByName("NAME").isNull());
  EXPECT_TRUE(data.fieldByName("NAME").value().isNull());
}

TEST_F(MemoryDatasetTest, NavigationPostsPendingEditsAndCloseDropsThem) {
  EXPECT_TRUE(data.bof());
  EXPECT_EQ(data.recNo(), 0);
  data.edit();
  data.fieldByName("QTY").setInteger(99);
  data.next();  // posts the modified record
  EXPECT_EQ(data.recNo(), 1);
  EXPECT_EQ(data.fieldByName("QTY").asInteger(), 7);
  // Stepping past the last record sets eof without moving, so the fields still read "nut".
  data.next();
  EXPECT_TRUE(data.eof());
  EXPECT_EQ(data.fieldByName("NAME").asString(), "nut");  // the last record stays current
  data.first();
  // The 99 was never posted explicitly; finding it here proves that next() did it.
  EXPECT_EQ(data.fieldByName("QTY").asInteger(), 99);

  data.edit();
  data.fieldByName("QTY").setInteger(1);
  data.close();
  EXPECT_FALSE(data.active());
  EXPECT_THROW(data.fieldByName("QTY").value(), DataError);
  data.open();
  // Reopening returns to the first record. The pending 1 was dropped by close(), and the posted 99
  // survived.
  EXPECT_EQ(data.fieldByName("QTY").asInteger(), 99);
}

TEST_F(MemoryDatasetTest, AppendAddsARecordOnPost) {
  data.append();
  EXPECT_EQ(data.state(), DatasetState::Insert);
  EXPECT_TRUE(data.fieldByName("NAME").isNull());
  data.fieldByName("NAME").setString("washer");
  data.post();
  EXPECT_EQ(data.recordCount(), 3);
  // recNo counts from 0, so the third record is number 2 and stays current after the post.
  EXPECT_EQ(data.recNo(), 2);
  EXPECT_EQ(data.fieldByName("NAME").asString(), "washer");
}

TEST_F(MemoryDatasetTest, EditOfAnEmptyDatasetFails) {
  zp::MemoryDataset empty;
  empty.addField("A", FieldType::String);
  empty.open();
  EXPECT_TRUE(empty.eof());
  // With no record to read, a field gives null, but edit() has nothing to work on and throws.
  EXPECT_TRUE(empty.fieldByName("A").isNull());
  EXPECT_THROW(empty.edit(), DataError);
}

TEST_F(MemoryDatasetTest, FieldLookupIgnoresAsciiCaseOnly) {
  zp::MemoryDataset set;
  set.addField("金额", FieldType::Currency);
  set.addField("Code", FieldType::String);
  EXPECT_NE(set.findField("CODE"), nullptr);
  EXPECT_NE(set.findField("金额"), nullptr);
  // A name has to match in full: the first character of a longer name finds nothing.
  EXPECT_EQ(set.findField("金"), nullptr);
  EXPECT_EQ(set.findField("MISSING"), nullptr);
  try {
    set.fieldByName("MISSING");
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find("'MISSING'"), std::string::npos) << error.what();
  }
  // Names that differ just in ASCII case would be ambiguous in a lookup, so the second one is
  // refused.
  EXPECT_THROW(set.addField("code", FieldType::String), DataError);
}

TEST_F(MemoryDatasetTest, HostRecordsConvertOrFail) {
  zp::MemoryDataset set;
  set.addField("N", FieldType::SmallInt);
  EXPECT_THROW(set.appendRecord({Variant::integer(40000)}), DataError);
  EXPECT_THROW(set.appendRecord({Variant::string("x")}), DataError);
  // Two values for a single field are refused rather than the extra one being ignored.
  EXPECT_THROW(set.appendRecord({Variant::integer(1), Variant::integer(2)}), DataError);
  set.appendRecord({Variant::real(2.5)});
  // The index counts from 0, and the text is converted to the field's type as in appendRecord.
  set.setRecordValue(0, "n", Variant::string("-3"));
  set.open();
  EXPECT_EQ(set.fieldByName("N").value(), Variant::smallInt(-3));
}

TEST_F(MemoryDatasetTest, CalculatedFieldsAreWrittenInTheirOwnState) {
  zp::MemoryDataset set;
  set.addField("QTY", FieldType::Integer);
  zp::FieldDef doubled{"DOUBLED", FieldType::Integer};
  doubled.calculated = true;
  set.addField(doubled);
  set.appendRecord({Variant::integer(2)});
  set.appendRecord({Variant::integer(5)});
  std::vector<DatasetState> seen;
  set.setCalcFieldsHandler([&](zp::Dataset& d) {
    seen.push_back(d.state());
    // In the CalcFields state an ordinary field refuses writes, while the calculated one accepts
    // them.
    EXPECT_THROW(d.fieldByName("QTY").setInteger(0), DataError);
    d.fieldByName("DOUBLED").setInteger(d.fieldByName("QTY").asInteger() * 2);
  });
  set.open();
  EXPECT_EQ(set.fieldByName("DOUBLED").asInteger(), 4);
  // Moving brings the calculated value up to date for the new record: QTY 5 gives 10.
  set.next();
  EXPECT_EQ(set.fieldByName("DOUBLED").asInteger(), 10);
  EXPECT_EQ(set.state(), DatasetState::Browse);
  // front() is undefined on an empty vector, so the test stops here if the handler never ran.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), DatasetState::CalcFields);
}

}  // namespace
