// Popups and timers without a real screen: where a popup opens, where its
// keys go, how it closes; timers firing while messages are processed.
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/list_box.h"
#include "platform/gui/popup.h"
#include "platform/gui/screen.h"
#include "platform/gui/timer.h"

namespace {

using namespace zp;
using namespace std::chrono_literals;

using Popups = GuiTest;

// A form with a button and a popup list, built like an open combo box. The member order matters:
// the form must exist before the button and the popup that are given it, and the popup before its
// list. Destruction runs backwards, so the popup goes before its form.
struct ComboLike {
  Form form;
  Button* anchor = new Button(&form);
  Popup popup{&form};
  ListBox* list = new ListBox(&popup);

  explicit ComboLike(int formTop) {
    form.setBorderStyle(FormBorderStyle::Single);
    form.setBounds(100, formTop, 300, 200);
    anchor->setBounds(10, 20, 120, 21);
    popup.setBounds(0, 0, 120, 80);
    list->setAlign(Align::Client);
    for (const char* item : {"a", "b", "c"}) list->addItem(item);
    list->setItemIndex(0);
  }
};

TEST_F(Popups, OpenUnderTheirAnchorOrAboveItAtTheScreensFoot) {
  ComboLike below(100);
  below.popup.popupBelow(*below.anchor);
  int frame = Form::frameWidth(FormBorderStyle::Single), caption = Form::captionHeight(FormBorderStyle::Single);
  // The client area starts at one frame width across, and at frame plus caption down. The popup
  // lines up with the button's left edge and starts under it, at its top of 20 plus its height of
  // 21.
  EXPECT_EQ(below.popup.boundsRect(), Rect::ofSize(100 + frame + 10, 100 + frame + caption + 20 + 21, 120, 80));
  ASSERT_EQ(openPopups().size(), 1u);
  EXPECT_EQ(openPopups().back(), &below.popup);

  ComboLike low(screen().height() - 100);
  low.popup.popupBelow(*low.anchor);
  // Below the button the popup would end beyond the screen's foot, so its bottom edge meets the
  // button's top: the same sum without the 21, less its own height of 80.
  EXPECT_EQ(low.popup.top(), screen().height() - 100 + frame + caption + 20 - 80);
  EXPECT_EQ(openPopups().back(), &low.popup);
}

TEST_F(Popups, KeysGoToTheListAndEscClosesOnce) {
  ComboLike combo(100);
  int closings = 0;
  combo.popup.onCloseUp = [&](Popup&) { ++closings; };
  combo.popup.popupAt({5000, -20});
  EXPECT_EQ(combo.popup.left(), screen().width() - 120);  // kept on the screen
  EXPECT_EQ(combo.popup.top(), 0);
  combo.popup.sendKey(vkDown);
  EXPECT_EQ(combo.list->itemIndex(), 1);
  combo.popup.sendKey(vkEscape);
  EXPECT_FALSE(combo.popup.isOpen());
  // Closing a popup that is already closed must not call onCloseUp again.
  combo.popup.closeUp();
  EXPECT_EQ(closings, 1);
  EXPECT_TRUE(openPopups().empty());
}

TEST_F(Popups, DeletingAnOpenPopupClosesIt) {
  auto combo = std::make_unique<ComboLike>(100);
  combo->popup.popupBelow(*combo->anchor);
  // The popup is destroyed while still open; the list of open popups must not keep a pointer to
  // it.
  combo.reset();
  EXPECT_TRUE(openPopups().empty());
}

using Timers = GuiTest;

TEST_F(Timers, TickWhileMessagesAreProcessedAndStopWhenDisabled) {
  Timer timer;
  int ticks = 0;
  timer.onTimer = [&](Timer&) { ++ticks; };
  timer.setInterval(5);
  // Four intervals of 5 ms fit into this wait, so an enabled timer would have had time to tick.
  application().waitForMessages(20ms);
  EXPECT_EQ(ticks, 0) << "a timer starts disabled";
  timer.setEnabled(true);
  // The loop ends at the third tick; the limit of 5 seconds keeps a timer that does not fire from
  // hanging the test.
  auto until = std::chrono::steady_clock::now() + 5s;
  while (ticks < 3 && std::chrono::steady_clock::now() < until) application().waitForMessages(100ms);
  // The exact count also requires that no single wait delivers two ticks at the end.
  EXPECT_EQ(ticks, 3);
  timer.setEnabled(false);
  application().waitForMessages(20ms);
  EXPECT_EQ(ticks, 3);
}

TEST_F(Timers, ATickMayStopItsOwnTimer) {
  Timer timer;
  int ticks = 0;
  timer.setInterval(1);
  timer.onTimer = [&](Timer& t) {
    ++ticks;
    t.setEnabled(false);
  };
  timer.setEnabled(true);
  // Gives an interval of 1 ms ample time, so a timer that went on after disabling itself would be
  // noticed.
  for (int i = 0; i < 5; ++i) application().waitForMessages(10ms);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
