/*
 * Checks a field link from both sides of a data source and an in-memory dataset. Changes in the
 * dataset reach the link, whose callback adds the field's text to shown. Edits made through the
 * link reach the field when the dataset posts. The fixture opens the dataset before linking and
 * clears shown last, so a test begins in Browse on the first record, where DONE is true.
 */
#include "platform/data/data_link.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/data/memory_dataset.h"

namespace {

using zp::FieldType;
using zp::Variant;

class DataLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::make_unique<zp::MemoryDataset>("flags");
    data->addField("DONE", FieldType::Boolean);
    data->addField("NOTE", FieldType::String);
    data->appendRecord({Variant::boolean(true), Variant::string("a")});
    data->appendRecord({Variant::boolean(false), Variant::string("b")});
    data->open();
    source = std::make_unique<zp::DataSource>(data.get());
    link.onDataChange = [this] { shown.push_back(link.field() ? link.field()->asString() : "(none)"); };
    // The link asks for its value here, so a test chooses what gets written by setting pending
    // beforehand.
    link.onUpdateData = [this] { link.field()->setBoolean(pending); };
    link.setFieldName("DONE");
    link.setDataSource(source.get());
    shown.clear();
  }

  // Members are destroyed in reverse order: the link goes before the source, and the source before
  // the dataset.
  std::unique_ptr<zp::MemoryDataset> data;
  std::unique_ptr<zp::DataSource> source;
  zp::FieldDataLink link;
  std::vector<std::string> shown;
  bool pending = false;
};

TEST_F(DataLinkTest, ShowsTheFieldWhenTheRecordOrItsValueChanges) {
  ASSERT_NE(link.field(), nullptr);
  data->next();
  ASSERT_EQ(shown, (std::vector<std::string>{"False"}));
  data->edit();
  data->fieldByName("NOTE").setString("other field");
  // NOTE is not the linked field, so the count stays at the 1 that next() produced.
  EXPECT_EQ(shown.size(), 1u);
  data->fieldByName("DONE").setBoolean(true);
  EXPECT_EQ(shown.back(), "True");
}

TEST_F(DataLinkTest, EditsThroughTheLinkAndWritesOnPost) {
  ASSERT_TRUE(link.edit());
  EXPECT_EQ(data->state(), zp::DatasetState::Edit);
  pending = false;
  link.modified();
  data->post();  // the link writes its pending value first
  EXPECT_FALSE(data->fieldByName("DONE").asBoolean());
  EXPECT_FALSE(link.isModified());
}

TEST_F(DataLinkTest, ReadOnlyLinksAndDatasetsRefuseToEdit) {
  link.setReadOnly(true);
  EXPECT_FALSE(link.edit());
  EXPECT_EQ(data->state(), zp::DatasetState::Browse);
  link.setReadOnly(false);
  data->setReadOnly(true);
  EXPECT_FALSE(link.canModify());
  EXPECT_FALSE(link.edit());
}

TEST_F(DataLinkTest, ResetShowsTheFieldAgain) {
  link.edit();
  link.modified();
  link.reset();
  EXPECT_FALSE(link.isModified());
  EXPECT_EQ(shown.back(), "True");
  // pending is false, so a write here would have turned DONE from true to false.
  link.updateRecord();  // nothing pending: the field keeps its value
  EXPECT_TRUE(data->fieldByName("DONE").asBoolean());
}

TEST_F(DataLinkTest, LosingTheSourceOrDatasetLeavesNoField) {
  source.reset();
  EXPECT_EQ(link.dataSource(), nullptr);
  EXPECT_EQ(link.field(), nullptr);
  EXPECT_EQ(shown.back(), "(none)");

  source = std::make_unique<zp::DataSource>(data.get());
  link.setDataSource(source.get());
  EXPECT_NE(link.field(), nullptr);
  data.reset();
  EXPECT_EQ(source->dataset(), nullptr);
  EXPECT_EQ(link.field(), nullptr);
  EXPECT_FALSE(link.edit());
}

}  // namespace
