/*
 * Drives forms through simulated mouse and key input and checks how the controls respond: clicks,
 * focus, drags, check states and direct drawing. FormDriver takes points in the coordinates of the
 * control it is given, while the form's own sendMouseDown and sendMouseUp take form coordinates,
 * so the raw calls add positionOnForm first. TwoLists supplies the form for the drag, check list
 * and canvas tests; its drag handlers append to one shared log, which has to be cleared between
 * two drags that are checked separately.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "gui_fixture.h"
#include "platform/gui/button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/check_list_box.h"
#include "platform/gui/control_canvas.h"
#include "platform/gui/drag.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/panel.h"

namespace {

using namespace zp;

using MouseInput = GuiTest;

TEST_F(MouseInput, PressesGoToTheInnermostControlAndReleasesToTheOnePressed) {
  Form form;
  form.setClientSize(300, 200);
  auto* panel = new Panel(&form);
  panel->setBounds(10, 10, 200, 100);
  auto* button = new Button(panel);
  button->setBounds(20, 20, 75, 25);
  auto* box = new CheckBox(&form);
  box->setBounds(10, 150, 100, 17);
  int clicks = 0;
  button->onClick = [&](Control&) { ++clicks; };
  form.show();
  FormDriver driver(form);
  EXPECT_EQ(form.controlAt(button->positionOnForm()), button);
  driver.click(*button);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->focused());
  // Pressed on the button, released outside it: no click.
  Point on = button->positionOnForm();
  form.sendMouseDown(MouseButton::Left, {on.x + 5, on.y + 5});
  EXPECT_EQ(form.mouseCapture(), button);
  // This point is 150 pixels right of the button's left edge, past its width of 75. The capture
  // taken by the press still brings the release to the button, which counts no click because the
  // point is outside it.
  form.sendMouseUp(MouseButton::Left, {on.x + 150, on.y + 5});
  EXPECT_EQ(clicks, 1);
  driver.click(*box);
  EXPECT_TRUE(box->checked());
  button->setEnabled(false);
  EXPECT_EQ(form.controlAt({on.x + 5, on.y + 5}), panel) << "a disabled control passes the mouse on";
}

TEST_F(MouseInput, LeavingAControlThatRefusesKeepsTheFocusThere) {
  Form form;
  auto* first = new Edit(&form);
  auto* second = new Edit(&form);
  second->setTop(40);
  form.show();
  bool refuse = true;
  std::vector<std::string> seen;
  first->onExit = [&](Control&) {
    seen.push_back("exit");
    if (refuse) throw std::runtime_error("the value is not allowed");
  };
  second->onEnter = [&](Control&) { seen.push_back("enter"); };
  ASSERT_TRUE(first->focused());
  // The exception from onExit passes out through setFocus before the focus has moved, so the
  // second edit's onEnter must not run here.
  EXPECT_THROW(second->setFocus(), std::runtime_error);
  EXPECT_TRUE(first->focused());
  refuse = false;
  form.sendKey(vkTab);
  EXPECT_TRUE(second->focused());
  // The refused attempt gives the first exit and the Tab key the second; enter appears once,
  // because it follows only the exit that succeeded.
  EXPECT_EQ(seen, (std::vector<std::string>{"exit", "exit", "enter"}));
}

// Two check lists side by side; the right one takes drops from the left one only.
struct TwoLists {
  Form form;
  CheckListBox* left;
  CheckListBox* right;
  std::vector<std::string> log;
  TwoLists() {
    form.setClientSize(300, 150);
    left = new CheckListBox(&form);
    left->setBounds(10, 10, 120, 120);
    right = new CheckListBox(&form);
    right->setBounds(150, 10, 120, 120);
    for (const char* s : {"A", "B", "C"}) left->addItem(s);
    left->setDragMode(DragMode::Automatic);
    right->onDragOver = [this](Control&, Control& source, int, int, DragState state, bool& accept) {
      accept = &source == left;
      // Moves stay out of the log, since their number depends on how many steps a drag is cut
      // into. The accept flag above is still set for every state.
      if (state != DragState::Move) log.push_back(state == DragState::Enter ? "enter" : "leave");
    };
    right->onDragDrop = [this](Control&, Control&, int x, int y) {
      log.push_back("drop " + std::to_string(x) + "," + std::to_string(y));
    };
    left->onEndDrag = [this](Control&, Control* target, int, int) {
      // A null target means that no control took the drop.
      log.push_back(target ? std::string("end on ") + target->className() : std::string("end nowhere"));
    };
    form.show();
  }
};

TEST_F(MouseInput, AnAutomaticDragStartsPastTheThresholdAndDropsWhereItIsAccepted) {
  TwoLists lists;
  FormDriver driver(lists.form);
  Rect b = lists.left->itemRect(1);
  Point from{b.left + 30, b.top + 3};
  // A short move is a click, not a drag.
  driver.drag(*lists.left, from, {from.x + 2, from.y + 1});
  EXPECT_EQ(lists.left->itemIndex(), 1);
  EXPECT_TRUE(lists.log.empty());
  EXPECT_EQ(dragSource(), nullptr);

  // The point is relative to the left list: 150 - 10 + 40 = 180. On the form that is 190, which
  // the right list sees as 190 - 150 = 40, hence the "drop 40,30" below.
  Point toRight{lists.right->left() - lists.left->left() + 40, 30};
  driver.drag(*lists.left, from, toRight);
  EXPECT_EQ(lists.log, (std::vector<std::string>{"enter", "drop 40,30", "end on TCheckListBox"}));
  lists.log.clear();
  // Dropped on the form, which takes nothing: the drag ends without a drop.
  driver.drag(*lists.left, from, {from.x, 135});
  // Row 135 is below the list, which is 120 high, yet at 145 on the form it is still inside the
  // client height of 150. The path never enters the right list, so the log has neither enter nor
  // leave.
  EXPECT_EQ(lists.log, (std::vector<std::string>{"end nowhere"}));
  EXPECT_EQ(dragSource(), nullptr);
}

TEST_F(MouseInput, CheckListBoxesToggleTheBoxAndKeepStatesWithTheirEntries) {
  TwoLists lists;
  CheckListBox& list = *lists.left;
  FormDriver driver(lists.form);
  int checks = 0;
  list.onClickCheck = [&](Control&) { ++checks; };
  Rect b = list.itemRect(1);
  driver.click(list, {b.left + 6, b.top + b.height() / 2});
  EXPECT_TRUE(list.checked(1));
  driver.click(list, {b.left + 40, b.top + b.height() / 2});
  EXPECT_TRUE(list.checked(1)) << "a click on the text only selects";
  EXPECT_EQ(checks, 1);
  list.setAllowGrayed(true);
  // The click left the focus on the list and entry 1 checked. With the third state allowed, the
  // space key takes it from checked to grayed.
  driver.type(" ");
  EXPECT_EQ(list.state(1), CheckState::Grayed);
  list.items().insert(0, "first", 7);
  EXPECT_EQ(list.state(2), CheckState::Grayed) << "the state moves with its entry";
  EXPECT_EQ(list.items().object(0), 7);
  list.deleteItem(0);
  EXPECT_EQ(list.state(1), CheckState::Grayed);
  EXPECT_NE(driver.describe().find("  > [-] B"), std::string::npos);

  list.setStyle(ListBoxStyle::OwnerDrawFixed);
  std::vector<int> lefts;
  list.onDrawItem = [&](ListBox&, Canvas& canvas, int, Rect r, OwnerDrawState) {
    lefts.push_back(r.left);
    canvas.fillRect(r);
  };
  lists.form.screenImage();
  // The inserted entry is gone again, so A, B and C give one call each. They are painted by
  // screenImage, which must run before the count is read.
  ASSERT_EQ(lefts.size(), 3u);
  EXPECT_EQ(lefts[0], list.itemRect(0).left + CheckListBox::checkAreaWidth) << "owner drawing paints the text part";
}

TEST_F(MouseInput, AControlCanvasDrawsOnTheScreenImageUntilTheNextRepaint) {
  TwoLists lists;
  Point at = lists.left->positionOnForm();
  Color before = lists.form.screenImage().pixel(at.x + 60, at.y + 60);
  {
    ControlCanvas canvas(*lists.left);
    canvas.pen() = {clRed, 1, PenStyle::Solid, PenMode::Copy};
    canvas.moveTo(0, 60);
    // The end at 400 lies far beyond the list's width of 120, so the pixel at 125 can show whether
    // the line was cut.
    canvas.lineTo(400, 60);
  }
  EXPECT_EQ(lists.form.screenImage().pixel(at.x + 60, at.y + 60), clRed);
  EXPECT_NE(lists.form.screenImage().pixel(at.x + 125, at.y + 60), clRed) << "clipped to the control";
  lists.left->invalidate();
  // Reading the image did not remove the line above; after invalidate the list paints itself again
  // and the colour saved at the start returns.
  EXPECT_EQ(lists.form.screenImage().pixel(at.x + 60, at.y + 60), before);
}

}  // namespace
