/*
 * Drives combo boxes through real forms, mostly by simulated mouse and keys, and compares the
 * resulting selection, highlight, text and window with what the style promises. Several tests
 * share a small dialog whose handlers append to one event log, so the order of events is checked
 * as well as their presence. Two states are kept apart throughout: the highlight moves freely in a
 * dropped list, while the item index changes when an entry is picked. Later tests look beneath
 * that, at when the underlying window is created or rebuilt and at which rows an owner-draw
 * handler is asked to paint.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui_fixture.h"
#include "platform/gui/button.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/combo_drop_down.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/screen.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/test_user.h"

namespace {

using namespace zp;

using ComboBoxes = GuiTest;

// A dialog with a combo box of city names and an OK button; the box reports
// its events into `events`.
struct CityDialog {
  // The form owns the two controls that the raw pointers below refer to, so nothing here deletes
  // them.
  Form form;
  ComboBox* combo;
  Button* ok;
  std::vector<std::string> events;

  // The handlers capture `this`, so a dialog has to stay where it was constructed; a copy or move
  // would leave them writing to the old object's log.
  explicit CityDialog(ComboBoxStyle style, int cities = 20) {
    form.setCaption("城市");
    form.setFont(Font("宋体", -12));
    form.setClientSize(260, 200);
    combo = new ComboBox(&form);
    combo->setStyle(style);
    combo->setBounds(10, 10, 160, style == ComboBoxStyle::Simple ? 150 : 0);
    // Entry i is named by the letter 'A' + i and carries the object 100 + i: entry 3 is CityD with
    // 103, and the default twenty end at CityT, index 19.
    for (int i = 0; i < cities; ++i) combo->addItem("City" + std::string(1, char('A' + i)), 100 + i);
    ok = new Button(&form);
    ok->setCaption("OK");
    ok->setDefault(true);
    ok->setModalResult(mrOk);
    ok->setBounds(180, 10, 75, 25);
    // The text is read when the event fires, so a logged "click CityD" also proves that the pick
    // was already in place by then.
    combo->onClick = [this](Control&) { events.push_back("click " + combo->text()); };
    combo->onChange = [this](Control&) { events.push_back("change " + combo->text()); };
    combo->onDropDown = [this](Control&) { events.push_back("drop"); };
    combo->onCloseUp = [this](Control&) { events.push_back("closeup"); };
  }
};

TEST_F(ComboBoxes, ADropDownListPicksAnEntryWithTheMouse) {
  CityDialog dialog(ComboBoxStyle::DropDownList);
  auto user = install(std::make_shared<TestUser>());
  Form* seenPopup = nullptr;
  // The step is queued before showModal because that call does not return until the form is
  // answered; the step runs while the dialog waits.
  user->then([&](FormDriver& driver) {
    driver.click(*dialog.combo);
    seenPopup = FormDriver::openPopup();
    // A failed ASSERT leaves only this lambda, so the checks after showModal still run.
    ASSERT_NE(seenPopup, nullptr) << "a click on a drop-down list drops the list";
    auto* list = dynamic_cast<ComboDropDown*>(seenPopup);
    ASSERT_NE(list, nullptr);
    // Twenty entries are capped at eight rows; a shorter list shrinks to fit, as the three-entry
    // list of the owner-draw test does.
    EXPECT_EQ(list->height(), 8 * dialog.combo->listItemHeight() + 2) << "eight rows show";
    // The box's position is relative to its form, so the form's own corner is added before
    // comparing with the popup, which sits directly under the box.
    EXPECT_EQ(list->left(), dialog.form.left() + dialog.combo->positionOnForm().x);
    EXPECT_EQ(list->top(), dialog.form.top() + dialog.combo->positionOnForm().y + dialog.combo->height());
    EXPECT_EQ(screen().activeForm(), &dialog.form) << "the popup leaves the dialog active";
    // The point comes in the same coordinates as the popup's left and top; both are subtracted
    // below because the send calls expect a point relative to the list.
    Point entry = list->pointOfItem(3);
    list->sendMouseMove({entry.x - list->left(), entry.y - list->top()});
    EXPECT_EQ(dialog.combo->highlighted(), 3) << "the pointer highlights";
    EXPECT_EQ(dialog.combo->itemIndex(), -1) << "highlighting picks nothing yet";
    list->sendClick({entry.x - list->left(), entry.y - list->top()});
    driver.pressDefault();
  });
  EXPECT_EQ(dialog.form.showModal(), mrOk);
  EXPECT_EQ(dialog.combo->itemIndex(), 3);
  EXPECT_EQ(dialog.combo->text(), "CityD");
  EXPECT_EQ(dialog.combo->items().object(3), 103);
  EXPECT_FALSE(dialog.combo->droppedDown());
  // The list is closed before the pick is reported, and click comes before change.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"drop", "closeup", "click CityD", "change CityD"}));
}

TEST_F(ComboBoxes, KeysMoveTheSelectionOrTheHighlightOfTheDroppedList) {
  CityDialog dialog(ComboBoxStyle::DropDownList);
  dialog.form.show();
  dialog.combo->setFocus();
  FormDriver driver(dialog.form);
  // Nothing is selected at first, so Down goes from -1 to entry 0.
  driver.pressKey(vkDown);
  EXPECT_EQ(dialog.combo->itemIndex(), 0);
  driver.pressKey(vkEnd);
  EXPECT_EQ(dialog.combo->text(), "CityT");
  dialog.events.clear();

  driver.pressKey(vkF4);
  ASSERT_TRUE(dialog.combo->droppedDown());
  // With eight rows showing, entry 19 is visible only if the top row is at least 19 - 7 = 12.
  EXPECT_GE(dialog.combo->listTopIndex(), 12) << "the selected entry is in view";
  driver.pressKey(vkHome);
  driver.pressKey(vkDown);
  driver.pressKey(vkDown);
  EXPECT_EQ(dialog.combo->highlighted(), 2);
  EXPECT_EQ(dialog.combo->itemIndex(), 19) << "moving in the dropped list changes nothing yet";
  driver.pressKey(vkEscape);
  EXPECT_FALSE(dialog.combo->droppedDown());
  EXPECT_TRUE(dialog.form.visible()) << "Escape closes the list, not the dialog";
  EXPECT_EQ(dialog.combo->itemIndex(), 19);

  // The list opens with the highlight on the selected entry 19, so one Up gives 18, which is
  // CityS.
  driver.pressKey(vkDown, ssAlt);
  driver.pressKey(vkUp);
  driver.pressKey(vkReturn);
  EXPECT_EQ(dialog.combo->itemIndex(), 18);
  EXPECT_EQ(dialog.form.modalResult(), mrNone) << "Enter picks from the list, it presses no button";
  // The first drop and closeup belong to the Escape, which reports no pick; the second pair ends
  // with Enter and is followed by one.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"drop", "closeup", "drop", "closeup", "click CityS", "change CityS"}));
}

TEST_F(ComboBoxes, TypedLettersSearchADropDownList) {
  CityDialog dialog(ComboBoxStyle::DropDownList, 0);
  for (const char* name : {"北京", "上海", "Beta", "banana", "Alpha", "Bravo"}) dialog.combo->addItem(name);
  dialog.form.show();
  dialog.combo->setFocus();
  FormDriver driver(dialog.form);
  // Beta wins over banana because it comes earlier in the list; case does not count.
  driver.type("b");
  EXPECT_EQ(dialog.combo->text(), "Beta");
  driver.type("r");
  EXPECT_EQ(dialog.combo->text(), "Bravo") << "letters typed one after another search together";
  driver.type("x");
  EXPECT_EQ(dialog.combo->text(), "Bravo") << "no entry: the selection stays";
  // The failed "x" just before does not get in the way: the new character still finds its entry.
  driver.type("上");
  EXPECT_EQ(dialog.combo->text(), "上海") << "a Chinese character searches once both bytes are in";
}

TEST_F(ComboBoxes, TypingIntoTheEditFieldEditsTheTextAndDropsTheSelection) {
  CityDialog dialog(ComboBoxStyle::DropDown);
  dialog.form.show();
  dialog.combo->setItemIndex(2);
  EXPECT_EQ(dialog.combo->text(), "CityC");
  EXPECT_TRUE(dialog.events.empty()) << "setting the selection from code fires nothing";
  // Focus is moved away and back so that the box gains it afresh, which is what selects the whole
  // text.
  dialog.ok->setFocus();
  dialog.combo->setFocus();
  EXPECT_TRUE(dialog.combo->allSelected());
  FormDriver driver(dialog.form);
  driver.type("cityh");
  EXPECT_EQ(dialog.combo->text(), "cityh") << "typing replaces the selected text";
  EXPECT_EQ(dialog.combo->itemIndex(), -1);
  // Five typed letters give five events; the silent setItemIndex above adds none.
  ASSERT_EQ(dialog.events.size(), 5u);
  EXPECT_EQ(dialog.events.back(), "change cityh");
  dialog.events.clear();

  driver.pressKey(vkF4);
  EXPECT_EQ(dialog.combo->highlighted(), 7) << "the dropped list marks the entry the text begins";
  // The backspace goes in as a character. It has no terminating zero, so its length is passed
  // along; "cityh" becomes "city", then "citya", and the highlight follows from 7 to 0.
  char back = char(vkBack);
  driver.type({&back, 1});
  driver.type("a");
  EXPECT_EQ(dialog.combo->highlighted(), 0);
  driver.pressKey(vkReturn);
  EXPECT_EQ(dialog.combo->text(), "CityA");
  EXPECT_EQ(dialog.combo->itemIndex(), 0);

  // Entry 0 was selected a moment ago. Had setText kept that selection, Down would have moved on
  // to 1, so the 0 below shows that it was dropped.
  dialog.combo->setText("nothing like it");
  driver.pressKey(vkDown);
  EXPECT_EQ(dialog.combo->itemIndex(), 0) << "Down from a text that matches no entry starts at the top";
}

TEST_F(ComboBoxes, APressElsewhereClosesTheListWithoutAPick) {
  CityDialog dialog(ComboBoxStyle::DropDownList);
  dialog.form.show();
  FormDriver driver(dialog.form);
  driver.click(*dialog.combo);
  ASSERT_TRUE(dialog.combo->droppedDown());
  // This point lies inside the 260 by 200 client area but clear of the box, its list and the OK
  // button.
  driver.click(dialog.form, {200, 150});
  EXPECT_FALSE(dialog.combo->droppedDown());
  EXPECT_EQ(FormDriver::openPopup(), nullptr);
  EXPECT_EQ(dialog.combo->itemIndex(), -1);
  driver.click(*dialog.combo);
  ASSERT_TRUE(dialog.combo->droppedDown());
  driver.click(*dialog.combo);
  EXPECT_FALSE(dialog.combo->droppedDown()) << "a second click on the box closes its list";
  // Two opens and two closes, with no click or change. The press that closes the list must not
  // drop it again, or a third "drop" would appear.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"drop", "closeup", "drop", "closeup"}));
}

TEST_F(ComboBoxes, ASimpleBoxShowsItsListInsideAndPicksByClick) {
  CityDialog dialog(ComboBoxStyle::Simple, 5);
  dialog.form.show();
  FormDriver driver(dialog.form);
  EXPECT_EQ(dialog.combo->height(), 150) << "a simple box keeps its height";
  Rect list = dialog.combo->listRect();
  int rowHeight = dialog.combo->listItemHeight();
  // One whole row plus half a row below the list's start lands in the middle of the second row,
  // index 1.
  driver.click(*dialog.combo, {20, list.top + 2 + rowHeight + rowHeight / 2});
  EXPECT_EQ(dialog.combo->itemIndex(), 1);
  EXPECT_EQ(dialog.combo->text(), "CityB");
  EXPECT_EQ(FormDriver::openPopup(), nullptr);
  EXPECT_NE(driver.describe().find("[CityB]"), std::string::npos);
}

// Records the window's life: the style word it was created with and how often.
class WatchedCombo : public ComboBox {
 public:
  using ComboBox::ComboBox;
  int created = 0;
  ComboWindowStyle createdWith = 0;

 protected:
  // The base class goes first, so the count and style word are recorded only once the window has
  // been made.
  void createWnd() override {
    ComboBox::createWnd();
    ++created;
    createdWith = windowStyle();
  }
};

TEST_F(ComboBoxes, TheWindowIsMadeFromItsStyleWordAndRebuiltWhenTheStyleChanges) {
  Form form;
  auto* combo = new WatchedCombo(&form);
  EXPECT_FALSE(combo->handleAllocated());
  // Without a window these settings are merely remembered; the snapshot below forces the window
  // into being, and all of them must appear in its style word.
  combo->setStyle(ComboBoxStyle::OwnerDrawFixed);
  combo->setSorted(true);
  EXPECT_EQ(combo->created, 0) << "no window before it is needed";
  snapshot(form);
  EXPECT_EQ(combo->created, 1);
  EXPECT_EQ(combo->createdWith, cbsDropDownList | cbsOwnerDrawFixed | cbsSort);
  combo->setItemHeight(20);
  EXPECT_EQ(combo->created, 2) << "a new item height rebuilds the window";
  EXPECT_EQ(combo->listItemHeight(), 20);
  combo->setListItemHeight(14);
  EXPECT_EQ(combo->created, 2) << "the item-height message changes the live window";
  EXPECT_EQ(combo->listItemHeight(), 14);
  combo->setStyle(ComboBoxStyle::DropDown);
  EXPECT_EQ(combo->created, 3);
  EXPECT_TRUE(combo->editable());

  // The sorting asked for before the first window still holds after two rebuilds.
  for (const char* s : {"pear", "Apple", "fig"}) combo->addItem(s);
  EXPECT_EQ(combo->items().lines().lines(), (std::vector<std::string>{"Apple", "fig", "pear"}));
}

TEST_F(ComboBoxes, OwnerDrawnBoxesPaintEntriesAndTheSelectionField) {
  Form form;
  form.setClientSize(200, 200);
  auto* combo = new ComboBox(&form);
  combo->setStyle(ComboBoxStyle::OwnerDrawFixed);
  combo->setItemHeight(18);
  // The entries share one text, so the handler's index is what tells them apart.
  for (int i = 0; i < 3; ++i) combo->addItem("x", i);
  std::vector<std::pair<int, OwnerDrawState>> drawn;
  combo->onDrawItem = [&](ComboBox&, Canvas& canvas, int index, Rect r, OwnerDrawState state) {
    drawn.push_back({index, state});
    canvas.fillRect(r);
  };
  combo->setItemIndex(1);
  form.show();
  snapshot(form);
  // A closed box paints just its selection field, with the selected index and the edit flag.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, 1);
  EXPECT_TRUE(drawn[0].second & odComboBoxEdit);
  drawn.clear();
  combo->setDroppedDown(true);
  ASSERT_NE(combo->dropDownWindow(), nullptr);
  // The dropped list is a window of its own and needs its own snapshot; the log is cleared first
  // so that only its rows are counted.
  snapshot(*combo->dropDownWindow());
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].second, odSelected | odFocused);
  EXPECT_EQ(drawn[0].second, 0);
  EXPECT_EQ(combo->dropDownWindow()->height(), 3 * 18 + 2);
}

}  // namespace
