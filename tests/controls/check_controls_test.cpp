/*
 * Drives a data-bound check box and a check list with draggable entries through a form, and looks
 * up the palette entries that Register makes. In the check box tests a value travels from an
 * SQLite row through the dataset and data source to the box, and back when the box loses the focus
 * or the dataset is posted. Modal tests queue their user actions before showModal, which returns
 * once a modal result is set. The simulated user hangs on the shared application object, so it has
 * to be removed once a test is done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../platform_data/temp_database.h"
#include "platform/data/data_error.h"
#include "platform/data/sqlite_dataset.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/control_canvas.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/test_user.h"
#include "rptframe/controls/drag_check_list_box.h"
#include "rptframe/controls/erp_db_check_box.h"
#include "rptframe/controls/erpcombos.h"
#include "rptframe/layout/palette.h"

namespace {

using namespace rpt;
using zp::CheckState;
using zp::FormDriver;

// A customer table, a dataset over it, and a form with the check box bound
// to a field, another control to move the focus to, and an OK button.
class DbCheckBox : public ::testing::Test {
 protected:
  void SetUp() override {
    db.db().execute("CREATE TABLE customer (id INTEGER PRIMARY KEY, vip TEXT, active BOOLEAN, credit INTEGER)");
    // Three rows for three cases under the lists set below: n is an unchecked value, maybe is in
    // neither list, and the third row is null in both vip and active.
    db.db().execute("INSERT INTO customer VALUES (1, 'n', 1, 5), (2, 'maybe', 0, 6), (3, NULL, NULL, 7)");
    dataset = std::make_unique<zp::SqliteDataset>(db.connection(), "SELECT * FROM customer ORDER BY id");
    source = std::make_unique<zp::DataSource>(dataset.get());
    form.setClientSize(240, 120);
    box = new TErpDBCheckBox(&form);
    box->setCaption("重要客户");
    box->setBounds(10, 10, 120, 17);
    box->SetValueCheck("Y;是");
    box->SetValueUncheck("N;F");
    box->SetDataSource(source.get());
    box->SetDataField("vip");
    other = new zp::Button(&form);
    other->setCaption("OK");
    other->setBounds(10, 60, 75, 25);
    other->setModalResult(zp::mrOk);
    form.show();
  }
  // The application outlives the fixture, so a user left there would carry over into the next
  // test.
  void TearDown() override {
    zp::application().setUser(nullptr);
    zp::application().processMessages();
  }
  // The stored value of a customer as a second connection reads it.
  std::string storedVip(int id) {
    // A separate connection sees only committed data, so a test has to post before it asks here.
    auto second = zp::SqliteConnection::open(db.path());
    auto cursor = second->openCursor("SELECT vip FROM customer WHERE id = " + std::to_string(id));
    if (cursor->isNull(0)) return "<null>";
    return cursor->value(0).asString();
  }

  // Members are destroyed in reverse order: the form goes before the data source, the source
  // before the dataset, and the database last. Reordering them would pull the data away from under
  // the bound box.
  zptest::TempDatabase db;
  std::unique_ptr<zp::SqliteDataset> dataset;
  std::unique_ptr<zp::DataSource> source;
  zp::Form form;
  TErpDBCheckBox* box = nullptr;
  zp::Button* other = nullptr;
};

TEST_F(DbCheckBox, ShowsTheFieldByTheValueListsAndPaintNull) {
  EXPECT_EQ(box->state(), CheckState::Unchecked) << "n is in N;F";
  dataset->next();
  EXPECT_EQ(box->state(), CheckState::Grayed) << "a value in neither list";
  dataset->next();
  EXPECT_EQ(box->state(), CheckState::Unchecked) << "null without PaintNull";
  box->SetPaintNull(true);
  EXPECT_EQ(box->state(), CheckState::Grayed);
  // The cursor is still on row 3, where active is null too, so the box stays grayed until first()
  // goes back to row 1.
  box->SetDataField("active");
  EXPECT_EQ(box->state(), CheckState::Grayed);
  dataset->first();
  EXPECT_EQ(box->state(), CheckState::Checked) << "a boolean field";
  EXPECT_TRUE(TErpDBCheckBox::ValueMatch("Y;是", "是"));
  EXPECT_TRUE(TErpDBCheckBox::ValueMatch("yes;Y", "y"));
  // An empty list has no piece to match, and a list matches by single pieces, so its own full text
  // Y;N is no match.
  EXPECT_FALSE(TErpDBCheckBox::ValueMatch("", ""));
  EXPECT_FALSE(TErpDBCheckBox::ValueMatch("Y;N", "Y;N"));
}

TEST_F(DbCheckBox, CheckingWritesTheFirstPieceAndTheRowReadsBackElsewhere) {
  auto user = std::make_shared<zp::TestUser>();
  zp::application().setUser(user);
  form.hide();
  user->then([&](FormDriver& driver) {
    driver.click(*box);
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(dataset->state(), zp::DatasetState::Edit);
    driver.click(*other);  // leaving the box writes the record; OK closes the dialog
  });
  EXPECT_EQ(form.showModal(), zp::mrOk);
  EXPECT_EQ(dataset->fieldByName("vip").asString(), "Y");
  dataset->post();
  EXPECT_EQ(storedVip(1), "Y");
}

TEST_F(DbCheckBox, GrayedWritesNull) {
  box->setAllowGrayed(true);
  box->setFocus();
  FormDriver driver(form);
  // Row 1 starts unchecked, and with grayed allowed the second click reaches the third state.
  driver.click(*box);
  driver.click(*box);
  EXPECT_EQ(box->state(), CheckState::Grayed);
  dataset->post();  // posting asks the box for its value too
  EXPECT_EQ(storedVip(1), "<null>");
}

TEST_F(DbCheckBox, EscapeRestoresTheFieldAndReadOnlyIgnoresClicks) {
  FormDriver driver(form);
  driver.click(*box);
  ASSERT_TRUE(box->checked());
  driver.type("\x1b");
  EXPECT_EQ(box->state(), CheckState::Unchecked);
  // Losing the focus would write a pending edit, so the field still reading n shows that Escape
  // dropped it.
  other->setFocus();
  EXPECT_EQ(dataset->fieldByName("vip").asString(), "n") << "nothing was written";

  box->SetReadOnly(true);
  driver.click(*box);
  EXPECT_EQ(box->state(), CheckState::Unchecked);
  zp::SqliteDataset frozen(db.connection(), "SELECT id, vip FROM customer", zp::QueryOptions{true});
  zp::DataSource frozenSource(&frozen);
  box->SetReadOnly(false);
  box->SetDataSource(&frozenSource);
  driver.click(*box);
  EXPECT_EQ(box->state(), CheckState::Unchecked) << "a dataset that cannot be edited";
}

TEST_F(DbCheckBox, AnErrorWritingTheRecordKeepsTheFocusAndReachesTheCaller) {
  box->SetDataField("credit");
  box->SetValueCheck("yes");  // not a number: the integer field refuses it
  FormDriver driver(form);
  ASSERT_EQ(box->state(), CheckState::Grayed) << "5 is in neither list";
  // Clicking cannot produce grayed here, so two clicks lead from grayed through unchecked to
  // checked. Moving the focus then tries to store yes in the integer field, and the exception
  // comes out of setFocus itself.
  driver.click(*box);
  driver.click(*box);
  ASSERT_TRUE(box->checked());
  EXPECT_THROW(other->setFocus(), zp::DataError);
  EXPECT_TRUE(box->focused());
}

TEST_F(DbCheckBox, FreeingTheDataSourceLeavesTheBoxEmpty) {
  box->SetDataField("active");
  ASSERT_EQ(box->state(), CheckState::Checked);
  // The source is freed while the box is still bound to it; the box must let go of the pointer and
  // not keep showing the last value.
  source.reset();
  EXPECT_EQ(box->DataSource(), nullptr);
  EXPECT_EQ(box->state(), CheckState::Unchecked);
  EXPECT_EQ(&box->CMGetDataLink(), &box->CMGetDataLink());
}

TEST_F(DbCheckBox, ReplicatedPaintingShowsTheFieldThroughThePaintControl) {
  box->SetDataField("active");
  zp::Bitmap copy(120, 17, zp::clBtnFace);
  zp::Canvas dc(copy);
  // The outline of the client rectangle is drawn with the red pen set next, while the clear brush
  // fills nothing. Pixel (5, 0) lies on its top edge.
  dc.brush().style = zp::BrushStyle::Clear;
  dc.pen() = {zp::clRed, 1, zp::PenStyle::Solid, zp::PenMode::Copy};
  box->SetPaintCopy(true);
  box->WMPaint(dc);
  EXPECT_TRUE(box->PaintControlAllocated());
  EXPECT_EQ(copy.pixel(5, 0), zp::clRed) << "the client rectangle on the context";
  EXPECT_EQ(copy.pixel(6, 8), zp::clBlack) << "the tick of the checked copy";
  box->setCaption("新标题");
  EXPECT_FALSE(box->PaintControlAllocated()) << "a new caption drops the paint control's window";
}

TEST(DbCheckBoxDefaults, ConstructorValuesAndTheStoredDefaultOfPaintNull) {
  zp::Form form;
  TErpDBCheckBox box(&form);
  EXPECT_EQ(box.ValueChecked(), "True");
  EXPECT_EQ(box.ValueUnchecked(), "False");
  EXPECT_FALSE(box.PaintNull());
  EXPECT_FALSE(box.allowGrayed());
  box.SetPaintNull(true);
  StoredProperties stored = box.Store();
  EXPECT_FALSE(stored.Has("PaintNull"));
  TErpDBCheckBox loaded(&form);
  loaded.Load(stored);
  EXPECT_FALSE(loaded.PaintNull()) << "true is left out and reads back as false";
}

// A check list with A, B, C and B checked.
struct DragList {
  zp::Form form;
  TDragCheckListBox* list;
  DragList() {
    form.setClientSize(200, 160);
    list = new TDragCheckListBox(&form);
    list->setBounds(10, 10, 150, 130);
    // The object is the entry's letter as a number, so order() can show whether it moved along
    // with the text.
    for (const char* s : {"A", "B", "C"}) list->addItem(s, s[0]);
    list->setChecked(1, true);
  }
  // Each entry becomes its text, a star if checked, and its object as a letter: a checked B gives
  // B*B and an unchecked A gives AA.
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
      out.push_back(list->items()[i] + (list->checked(i) ? "*" : "") + char(list->items().object(i)));
    return out;
  }
  zp::Point middleOf(int index) const {
    zp::Rect r = list->itemRect(index);
    return {r.left + 40, r.top + r.height() / 2};
  }
};

TEST(DragCheckList, DraggingMovesAnEntryWithItsObjectAndCheckMark) {
  DragList d;
  auto user = std::make_shared<zp::TestUser>();
  zp::application().setUser(user);
  user->then([&](FormDriver& driver) {
    // B moves from index 1 to 0. The next drag takes A, now at index 1, far down in the 130 pixel
    // high list, and it ends up last.
    driver.drag(*d.list, d.middleOf(1), d.middleOf(0));
    EXPECT_EQ(d.order(), (std::vector<std::string>{"B*B", "AA", "CC"}));
    driver.drag(*d.list, d.middleOf(1), {40, 120});
    EXPECT_EQ(d.order(), (std::vector<std::string>{"B*B", "CC", "AA"}));
    zp::Point c = d.middleOf(1);
    driver.drag(*d.list, c, {c.x + 10, c.y});
    d.form.setModalResult(zp::mrOk);
  });
  d.form.showModal();
  EXPECT_EQ(d.order(), (std::vector<std::string>{"B*B", "CC", "AA"})) << "dropped on itself: unchanged";
  EXPECT_EQ(d.list->itemIndex(), 1) << "the moved entry stays selected";
  zp::application().setUser(nullptr);
}

TEST(DragCheckList, HoldingTheButtonOutlinesTheEntryUnderThePointer) {
  DragList d;
  d.form.show();
  zp::Point on = d.list->positionOnForm();
  zp::Rect c = d.list->itemRect(2);
  // The mouse messages are sent one by one because a driver drag would also release the button,
  // and the outline has to be looked at before that. They take form coordinates, hence the added
  // list position.
  d.form.sendMouseDown(zp::MouseButton::Left, {on.x + 40, on.y + d.middleOf(0).y});
  d.form.sendMouseMove({on.x + 41, on.y + d.middleOf(2).y});
  zp::Bitmap& shown = d.form.screenImage();
  EXPECT_EQ(shown.pixel(on.x + c.left, on.y + c.top + 2), zp::clBlack) << "the outline's left side";
  EXPECT_EQ(shown.pixel(on.x + c.left + 60, on.y + c.bottom), zp::clBlack) << "its bottom";
  d.form.sendMouseUp(zp::MouseButton::Left, {on.x + 41, on.y + d.middleOf(2).y});
  // accept starts out true, so the handler itself must turn it down.
  bool accept = true;
  zp::Form elsewhere;
  d.list->DragOver(*d.list, elsewhere, 0, 0, zp::DragState::Move, accept);
  EXPECT_FALSE(accept) << "only the list's own entries are taken";
}

TEST(Erpcombos, RegisterPutsTheControlsOnTheirPalettePages) {
  erpcombos::Register();
  struct Expected {
    const char* className;
    const char* page;
  };
  for (Expected e : {Expected{"TColorComboBox", "Additional"}, Expected{"TFontComboBox", "Additional"},
                     Expected{"TLinesComboBox", "Additional"}, Expected{"TErpDBCheckBox", "Zed Controls"},
                     Expected{"TDragCheckListBox", "Zed Dialogs"}}) {
    const PaletteEntry* entry = FindPaletteEntry(e.className);
    ASSERT_NE(entry, nullptr) << e.className;
    EXPECT_EQ(entry->page, e.page);
    zp::Form form;
    // Declared after the form, so the control is destroyed before its parent.
    std::unique_ptr<zp::Control> made = entry->create(&form);
    EXPECT_STREQ(made->className(), e.className);
  }
  EXPECT_EQ(FindPaletteEntry("TOwnerDrawComboBox"), nullptr);
}

}  // namespace
