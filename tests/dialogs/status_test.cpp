// The status box with its stopTab entry, and the message-list window.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/label.h"
#include "zelrun/dialogs/msg_list.h"
#include "zelrun/dialogs/status_box.h"
#include "zelrun/dialogs/stop_tab.h"

namespace {

using namespace dialogtest;

using StatusBoxes = DialogTest;

// Goes by type, not by caption, through a dynamic_cast, so a button class derived from zp::Button
// is found as well. The first match in control order wins; a form without a button gives null,
// which the caller has to check before using it.
zp::Button* cancelButtonOf(zp::Form& form) {
  for (zp::Control* c : form.controls()) {
    if (auto* b = dynamic_cast<zp::Button*>(c)) return b;
  }
  return nullptr;
}

// In an entry the second number marks it as taken: it is 0 after the release and 1 once the third
// box owns it. A slot belongs to the object rather than to its window, since no window is opened
// here at all.
TEST_F(StatusBoxes, ObjectsAliveTogetherOwnDifferentEntriesThatAreReused) {
  auto first = std::make_unique<zel::JStatusBox>(nullptr);
  auto second = std::make_unique<zel::JStatusBox>(nullptr);
  EXPECT_NE(first->slot(), second->slot());
  const int32_t reused = first->slot();
  // Cancel is requested before the owner dies on purpose: the entry must come back cleared, or the
  // next box given this slot would start out already cancelled.
  zel::stopTab().requestCancel(reused);
  first.reset();
  EXPECT_EQ(zel::stopTab().entry(reused), (zel::StopTabEntry{0, 0}));
  zel::JStatusBox third(nullptr);
  EXPECT_EQ(third.slot(), reused);
  EXPECT_EQ(zel::stopTab().entry(reused), (zel::StopTabEntry{0, 1}));
  EXPECT_FALSE(third.cancelRequested());
}

// The first take on an empty table makes room for slots 0 to 4, and the sixth take raises the size
// from 5 to 10. After release(2), slots 6 to 9 are free too, yet take() returns 2, so the lowest
// free slot is handed out first.
TEST(StopTab, GrowsFiveEntriesAtATime) {
  zel::StopTab table;
  EXPECT_EQ(table.size(), 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(table.take(), i);
  EXPECT_EQ(table.size(), 5);
  EXPECT_EQ(table.take(), 5);
  EXPECT_EQ(table.size(), 10);
  table.release(2);
  EXPECT_EQ(table.take(), 2);
  table.requestCancel(99);  // outside the table: nothing
  EXPECT_FALSE(table.cancelRequested(99));
}

TEST_F(StatusBoxes, CancelSetsTheCancelByteAndLeavesTheWindowOpen) {
  zel::JStatusBox box(nullptr);
  box.CreateSBox("正在导入", "", 0, 100);
  zp::Form* window = box.window();
  ASSERT_NE(window, nullptr);
  zp::Button* cancel = cancelButtonOf(*window);
  ASSERT_NE(cancel, nullptr);
  // The tag ties the button to its stopTab entry; a button carrying another number would cancel
  // somebody else's box.
  EXPECT_EQ(cancel->tag(), box.slot());
  // The request is checked after the mouse press alone, before click() is called, so it must not
  // wait for the button to be released.
  cancel->mouseDown(zp::MouseButton::Left, 0, 1, 1);
  EXPECT_TRUE(box.cancelRequested());
  cancel->click();
  EXPECT_TRUE(box.shown());
  EXPECT_TRUE(window->visible());
  EXPECT_FALSE(window->closeFromSystemMenu());  // the Close command is disabled
  // Closing and reopening keeps the cancel byte.
  EXPECT_TRUE(box.CloseStatusBox());
  // The second call finds no window and answers false, while the object and its slot live on. That
  // is why the earlier request is still there when StatusBox opens a new window.
  EXPECT_FALSE(box.CloseStatusBox());
  box.StatusBox("again", "");
  EXPECT_TRUE(box.cancelRequested());
}

// Without a window the gauge reads kNoGauge and setting it answers false, but SetStatusBoxMsg
// answers 1 in both situations, so its result does not tell whether a text was changed.
TEST_F(StatusBoxes, TheGaugeMovesOnlyWhileAWindowWithAGaugeIsShown) {
  zel::JStatusBox box(nullptr);
  EXPECT_EQ(box.GetStatusBoxGauge(), zel::kNoGauge);
  EXPECT_FALSE(box.SetStatusBoxGauge(5));
  EXPECT_EQ(box.SetStatusBoxMsg("nothing to change"), 1);
  // The gauge starts at the lower bound, here -10, not at zero. Set to 3 and raised by 4 it stands
  // at 7; raising it by 100 would give 107, which is cut to the upper bound 10 and still reported
  // as a success.
  box.CreateSBox("a", "", -10, 10);
  EXPECT_EQ(box.GetStatusBoxGauge(), -10);
  EXPECT_TRUE(box.SetStatusBoxGauge(3));
  EXPECT_TRUE(box.IncStatusBoxGauge(4));
  EXPECT_EQ(box.GetStatusBoxGauge(), 7);
  EXPECT_TRUE(box.IncStatusBoxGauge(100));
  EXPECT_EQ(box.GetStatusBoxGauge(), 10);  // kept inside the range
  EXPECT_EQ(box.SetStatusBoxMsg("新消息"), 1);
  EXPECT_EQ(zp::FormDriver(*box.window()).labels().front()->caption(), "新消息");
  // A second window while one is shown is refused.
  EXPECT_FALSE(box.StatusBox("b", ""));
  box.CloseStatusBox();
  EXPECT_EQ(box.GetStatusBoxGauge(), zel::kNoGauge);
  EXPECT_EQ(box.SetStatusBoxMsg("after closing"), 1);
}

// An empty caption argument is filled from the active form. The first half has to run before any
// form is shown, because then there is nothing to borrow from: the caption stays empty and the box
// is centred on the desktop.
TEST_F(StatusBoxes, TheCaptionAndPlacementFollowTheActiveForm) {
  zel::JStatusBox box(nullptr);
  box.StatusBox("a", "");
  EXPECT_EQ(box.window()->caption(), "");
  EXPECT_EQ(box.window()->position(), zp::FormPosition::DesktopCenter);
  EXPECT_TRUE(box.window()->stayOnTop());
  box.CloseStatusBox();
  zp::Form host;
  host.setCaption("主窗口");
  host.show();
  EXPECT_TRUE(zel::JStatusBox::HasParent__());
  box.StatusBox("a", "");
  EXPECT_EQ(box.window()->caption(), "主窗口");
  EXPECT_EQ(box.window()->position(), zp::FormPosition::OwnerFormCenter);
}

TEST_F(StatusBoxes, DestroyingTheObjectClosesItsWindow) {
  // A weak reference watches the window without keeping it alive, so it can be tested after the
  // box object has gone.
  std::weak_ptr<void> windowAlive;
  {
    zel::JStatusBox box(nullptr);
    box.CreateSBox("a", "", 0, 3);
    windowAlive = box.window()->lifetime();
  }
  // Messages are pumped before the check so that a release of the window still waiting in the
  // queue is carried out first.
  zp::application().processMessages();
  EXPECT_TRUE(windowAlive.expired());
}

TEST_F(StatusBoxes, SoundsAndPicture) {
  zel::JStatusBox box(nullptr);
  zp::Picture picture;
  picture.setBitmap(zp::Bitmap(30, 30, zp::clGreen));
  ASSERT_TRUE(box.StatusBoxEX("01234", "", "MB_ICONQUESTION", &picture, zp::FormPosition::ScreenCenter, false,
                              zp::clBtnFace, 0, 0, 0, 0, 7, false, true));
  EXPECT_EQ(box.tag(), 7u);
  const Look look = lookAt(*box.window());
  // The picture starts at 20 and is 30 high, so it ends at 50; a further gap of 20 puts the label
  // at 70.
  EXPECT_EQ(look.one("TImage").bounds, zp::Rect::ofSize(20, 20, 30, 30));
  EXPECT_EQ(look.one("TLabel").bounds.top, 70);
  // The Cancel button is wider than the rest, so it sets the width.
  EXPECT_EQ(look.one("TBitBtn").bounds.left, 20);
  // A button 75 wide with a margin of 20 on both sides gives a client width of 115.
  EXPECT_EQ(look.client.cx, 75 + 40);
  EXPECT_EQ(sounds->events(), (std::vector<zp::RecordingSoundSink::Event>{
                                  {zp::RecordingSoundSink::Kind::Beep, 0x20, {}}}));
}

using MessageList = DialogTest;

TEST_F(MessageList, KeepsTheNewest501LinesWithTheLastSelected) {
  for (int i = 1; i <= 600; ++i) zel::AddMsg("line " + std::to_string(i));
  zel::TMsgLiatWnd* window = zel::MsgLiatWnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->caption(), "ZEL语言运行信息");
  EXPECT_EQ(window->ListBox1->count(), 501);
  EXPECT_EQ(window->ListBox1->items()[0], "line 100");
  EXPECT_EQ(window->ListBox1->items()[500], "line 600");
  EXPECT_EQ(window->ListBox1->itemIndex(), 500);
  EXPECT_TRUE(window->visible());

  // Esc hides it; the next line shows it again with the earlier ones.
  window->sendKey(zp::vkEscape);
  EXPECT_FALSE(window->visible());
  zel::AddMsg("line 601");
  EXPECT_TRUE(window->visible());
  EXPECT_EQ(zel::MsgLiatWnd(), window);
  EXPECT_EQ(window->ListBox1->items()[500], "line 601");
}

TEST_F(MessageList, TabsSplitALineIntoColumns) {
  // Creates the window and gives the list an item 0, whose text the lambda below replaces for
  // every sample.
  zel::AddMsg("x");
  zel::TMsgLiatWnd* window = zel::MsgLiatWnd();
  const int column = window->secondColumn();
  // The column must lie clearly beyond the 12 pixel tolerance used below, or the ink of the second
  // part could be taken for a piece of the first.
  ASSERT_GT(column, 20);
  const zp::Rect item{0, 0, 400, 13};
  // Draws one line on a white bitmap through the list's own draw handler, then scans it column by
  // column; a column counts as inked when at least one of its 13 pixels is not white.
  auto inkColumns = [&](const std::string& line) {
    window->ListBox1->items().setText(0, line);
    zp::Bitmap b(400, 13, zp::clWhite);
    zp::Canvas canvas(b);
    canvas.brush() = {zp::clWhite, zp::BrushStyle::Solid};
    canvas.setFont(window->ListBox1->font());
    window->ListBox1DrawItem(canvas, 0, item);
    std::vector<int> starts;  // the first inked column of every run of ink
    bool inked = false;
    for (int x = 0; x < b.width(); ++x) {
      bool any = false;
      for (int y = 0; y < b.height(); ++y) any = any || b.pixel(x, y) != zp::clWhite;
      // A run counts only if it begins more than 12 pixels after the last recorded start. With a
      // start at 1, a run at 9 is ignored as part of the same text, while one at 40 is recorded.
      if (any && !inked && (starts.empty() || x > starts.back() + 12)) starts.push_back(x);
      inked = any;
    }
    return starts;
  };
  const std::vector<int> two = inkColumns("I\tI");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_LE(two[0], 3);
  EXPECT_GE(two[1], column);
  EXPECT_LE(two[1], column + 3);
  // A second TAB writes its part at the same column, over the first.
  EXPECT_EQ(inkColumns("I\tI\tI").size(), 2u);
  EXPECT_EQ(inkColumns("\tI").size(), 1u);  // an empty first part is skipped
}

}  // namespace
