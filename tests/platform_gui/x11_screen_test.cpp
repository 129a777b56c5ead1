// Forms in real windows on a private X server: what a person sees, clicks and
// types reaches the controls; a combo box's drop-down holds the pointer and
// the keyboard;
// timers and workers' steps wake the modal wait.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/combo_drop_down.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/label.h"
#include "platform/gui/screen.h"
#include "platform/gui/screen_user.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/timer.h"
#include "platform/gui/x11_screen.h"
#include "tests/support/xvfb.h"

namespace {

using namespace zp;
using namespace std::chrono_literals;

// X tools take and return UTF-8, while the controls hold their text in GBK, the encoding of the
// plain literals here; window titles and typed text therefore go through this helper.
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Opens the screen on the test's server and lets a person (the driver, on a
// thread of its own) act while the GUI thread waits in a modal form. The
// driver ends the form with mrAbort if it is still open when it is done.
class RealWindows : public xtest::XvfbTest {
 protected:
  void SetUp() override {
    REQUIRE_XVFB();
    screen_ = std::shared_ptr<X11Screen>(X11Screen::open(display()));
    application().setUser(std::make_shared<ScreenUser>(screen_));
  }
  // The user goes first, then the messages still queued are run while the screen exists, and only
  // then does the fixture drop its own reference to the screen.
  void TearDown() override {
    application().setUser(nullptr);
    application().processMessages();
    screen_.reset();
  }

  // showModal keeps the GUI thread busy until the form has a result, so the person's work needs a
  // second thread. A failed ASSERT inside `person` returns from that function only, and the
  // closing message is still posted. The join comes before the return because the driver uses
  // references to this call's arguments.
  ModalResult runModal(Form& form, const std::function<void()>& person) {
    std::thread driver([&] {
      person();
      // The message may run after the form has closed or is gone, for instance in TearDown. It
      // therefore carries a weak reference by value and touches the form only if that is alive and
      // still modal, which also keeps a result the person has already chosen.
      std::weak_ptr<void> alive = form.lifetime();
      application().post([&form, alive] {
        if (!alive.expired() && form.modal()) form.setModalResult(mrAbort);
      });
    });
    ModalResult result = form.showModal();
    driver.join();
    return result;
  }

  // Client coordinates of a control's centre, as xdotool takes them.
  static std::string centreOf(const Control& c) {
    // positionOnForm counts from the form's outer corner, so the frame and caption are taken off.
    // A control whose client corner is 16, 92 and whose size is 75 by 25 gives "53 104", with
    // halves rounded down.
    Point p = c.positionOnForm();
    const Form& f = *c.form();
    int frame = Form::frameWidth(f.borderStyle());
    return std::to_string(p.x - frame + c.width() / 2) + " " +
           std::to_string(p.y - frame - Form::captionHeight(f.borderStyle()) + c.height() / 2);
  }

  void click(const std::string& window, const Control& c) {
    EXPECT_TRUE(xtest::xdotool(display(), "mousemove --window " + window + " " + centreOf(c) + " click 1"));
  }

  std::shared_ptr<X11Screen> screen_;
};

// The form is declared first because members are initialised in order and the controls are
// constructed with its address.
struct SignInForm {
  Form form;
  Edit* name = new Edit(&form);
  CheckBox* remember = new CheckBox(&form);
  Button* ok = new Button(&form);
  Button* cancel = new Button(&form);

  SignInForm() {
    form.setCaption("登录窗口");
    form.setBorderStyle(FormBorderStyle::Dialog);
    form.setBorderIcons(biSystemMenu);
    // Shows up in the window's hints as a missing Close function; the keyboard test switches it on
    // again.
    form.setSystemCloseEnabled(false);
    form.setFormStyle(FormStyle::StayOnTop);
    form.setPosition(FormPosition::ScreenCenter);
    form.setClientSize(260, 130);
    auto* label = new Label(&form);
    label->setCaption("用户名：");
    label->setBounds(16, 12, 0, 0);
    name->setBounds(16, 32, 200, 21);
    remember->setCaption("记住我(&R)");
    remember->setBounds(16, 62, 120, 17);
    ok->setCaption("确定");
    ok->setDefault(true);
    ok->setModalResult(mrOk);
    ok->setBounds(16, 92, 75, 25);
    cancel->setCaption("取消");
    cancel->setCancel(true);
    cancel->setModalResult(mrCancel);
    cancel->setBounds(100, 92, 75, 25);
  }
};

TEST_F(RealWindows, APersonTypesClicksAndSeesTheSnapshot) {
  SignInForm sign;
  std::mutex lock;
  Bitmap expected;
  // Takes the reference picture on the GUI thread before anything is typed. The mutex is there
  // because the driver thread reads the same bitmap.
  sign.form.onShow = [&](Form& f) {
    std::lock_guard<std::mutex> hold(lock);
    expected = snapshot(f);
  };
  std::string title, hints, states;
  Bitmap shown;
  ModalResult result = runModal(sign.form, [&] {
    std::optional<std::string> w = xtest::waitForWindow(display(), u8(u8"^登录窗口$"));
    ASSERT_TRUE(w) << "the form's window did not appear";
    title = xtest::windowName(display(), *w);
    hints = xtest::runOn(display(), "xprop -id " + *w + " _MOTIF_WM_HINTS").text;
    states = xtest::runOn(display(), "xprop -id " + *w + " _NET_WM_STATE").text;
    {
      std::lock_guard<std::mutex> hold(lock);
      int frame = Form::frameWidth(sign.form.borderStyle());
      // The snapshot covers the whole form but the window's picture only its client area, so the
      // comparison starts past the frame and caption. Up to one percent of the picture may differ.
      shown = xtest::settledPicture(display(), *w, expected,
                                    {frame, frame + Form::captionHeight(sign.form.borderStyle())}, 0.01);
    }
    // The focus starts in the name field. xdotool types a character the
    // keyboard map lacks by remapping a spare key for a moment, which a busy
    // client may read too late: each Chinese character is typed until it arrives.
    EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *w + " type ab"));
    // The field's expected GBK content so far; it grows by one character once that character's
    // attempts are over, so each comparison covers the whole text.
    std::string typed = "ab";
    for (const auto& [utf8, gbk] : {std::pair<std::string, std::string>{u8(u8"张"), "张"}, {u8(u8"三"), "三"}}) {
      std::string field;
      for (int attempt = 0; attempt < 3 && field != typed + gbk; ++attempt) {
        EXPECT_TRUE(xtest::xdotool(display(), "type " + xtest::quoted(utf8)));
        auto until = std::chrono::steady_clock::now() + 2s;
        // Reads the field at least once per attempt, through synchronize because the control
        // belongs to the GUI thread.
        do {
          application().synchronize([&] { field = sign.name->text(); });
        } while (field != typed + gbk && std::chrono::steady_clock::now() < until);
      }
      typed += gbk;
    }
    // Must remove the whole of the last character, two bytes in GBK, which leaves "ab张".
    EXPECT_TRUE(xtest::xdotool(display(), "key BackSpace"));
    click(*w, *sign.remember);
    click(*w, *sign.ok);
  });
  // The OK button's result; mrAbort here would mean that the driver had to close the form itself.
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(sign.name->text(), "ab张");
  EXPECT_TRUE(sign.remember->checked());
  EXPECT_EQ(title, u8(u8"登录窗口"));
  // Functions: move only, no Close; decorations: border, title and menu.
  EXPECT_NE(hints.find("= 0x3, 0x4, 0x1a"), std::string::npos) << hints;
  EXPECT_NE(states.find("_NET_WM_STATE_ABOVE"), std::string::npos) << states;
  EXPECT_NE(states.find("_NET_WM_STATE_MODAL"), std::string::npos) << states;
  std::lock_guard<std::mutex> hold(lock);
  // The sizes are asserted before the pixels are compared below.
  ASSERT_EQ(shown.width(), sign.form.clientWidth());
  ASSERT_EQ(shown.height(), sign.form.clientHeight());
  int frame = Form::frameWidth(sign.form.borderStyle());
  EXPECT_LT(xtest::differingShare(shown, expected, {frame, frame + Form::captionHeight(sign.form.borderStyle())}),
            0.01);
}

TEST_F(RealWindows, KeysAndTheCloseCommandFollowTheForm) {
  SignInForm sign;
  sign.form.setSystemCloseEnabled(true);
  ModalResult result = runModal(sign.form, [&] {
    std::optional<std::string> w = xtest::waitForWindow(display(), u8(u8"^登录窗口$"));
    ASSERT_TRUE(w);
    // Tab to the check box, Space checks it, Alt+R clears it again, Esc answers Cancel.
    EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *w + " key Tab space alt+r alt+r Escape"));
  });
  EXPECT_EQ(result, mrCancel);
  // Space checks the box, the first Alt+R clears it and the second checks it again, so it ends
  // checked.
  EXPECT_TRUE(sign.remember->checked());
}

TEST_F(RealWindows, AComboBoxsDropDownHoldsThePointerAndTheKeyboard) {
  Form form;
  form.setCaption("弹出测试");
  form.setBorderStyle(FormBorderStyle::Single);
  form.setClientSize(200, 160);
  form.setPosition(FormPosition::ScreenCenter);
  auto* combo = new ComboBox(&form);
  combo->setStyle(ComboBoxStyle::DropDownList);
  combo->setBounds(10, 10, 120, 21);
  for (const char* item : {"一", "二", "三"}) combo->addItem(item);
  combo->setItemIndex(0);
  // Counts the visible windows on the private server: 1 is the form alone, 2 the form with its
  // list. The count is taken once more after the loop, so a change right at the deadline still
  // counts.
  auto waitForWindows = [&](size_t count) {
    auto until = std::chrono::steady_clock::now() + xtest::deadline;
    while (xtest::visibleWindows(display()).size() != count && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(20ms);
    return xtest::visibleWindows(display()).size() == count;
  };
  int afterKeys = -1, afterOutside = -1;
  runModal(form, [&] {
    std::optional<std::string> w = xtest::waitForWindow(display(), u8(u8"^弹出测试$"));
    ASSERT_TRUE(w);
    click(*w, *combo);
    ASSERT_TRUE(waitForWindows(2)) << "the list did not drop down";
    // The keyboard is the drop-down's: Down moves the highlight, Enter picks.
    EXPECT_TRUE(xtest::xdotool(display(), "key Down Return"));
    ASSERT_TRUE(waitForWindows(1)) << "Enter did not close the list";
    // The selection began at 0, so one Down followed by Enter makes it 1.
    application().synchronize([&] { afterKeys = combo->itemIndex(); });
    click(*w, *combo);
    ASSERT_TRUE(waitForWindows(2));
    // Without --window these are screen coordinates, meant to miss both the form and the list.
    // Such a press closes the list but picks nothing, so the index stays 1.
    EXPECT_TRUE(xtest::xdotool(display(), "mousemove 1000 740 click 1"));
    ASSERT_TRUE(waitForWindows(1)) << "a press outside did not close the list";
    application().synchronize([&] { afterOutside = combo->itemIndex(); });
    click(*w, *combo);
    ASSERT_TRUE(waitForWindows(2));
    Point third;
    // Asked while the list is open, since the point comes from the drop-down's own window. Index 2
    // is the third entry.
    application().synchronize([&] { third = combo->dropDownWindow()->pointOfItem(2); });
    EXPECT_TRUE(xtest::xdotool(display(), "mousemove " + std::to_string(third.x) + " " + std::to_string(third.y) +
                                              " click 1"));
    EXPECT_TRUE(waitForWindows(1)) << "a click on an entry did not close the list";
  });
  EXPECT_EQ(afterKeys, 1);
  EXPECT_EQ(afterOutside, 1);
  EXPECT_EQ(combo->itemIndex(), 2);
  EXPECT_FALSE(combo->droppedDown());
}

TEST_F(RealWindows, TimersAndWorkerStepsWakeTheModalWaitAndRepaint) {
  Form form;
  form.setCaption("后台");
  form.setClientSize(200, 60);
  auto* label = new Label(&form);
  label->setBounds(10, 10, 0, 0);
  label->setCaption("等待");
  // Atomic because the timer's handler counts on the GUI thread while the worker polls.
  std::atomic<int> ticks{0};
  Timer timer;
  timer.setInterval(20);
  timer.onTimer = [&](Timer&) { ++ticks; };
  timer.setEnabled(true);
  std::atomic<bool> done{false};
  Bitmap expected, shown;
  std::thread worker([&] {
    std::optional<std::string> w = xtest::waitForWindow(display(), u8(u8"^后台$"));
    auto until = std::chrono::steady_clock::now() + xtest::deadline;
    while (ticks < 3 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    // The caption change and the snapshot share one step, so the expected picture is sure to show
    // the new text.
    application().synchronize([&] {
      label->setCaption("完成了");
      expected = snapshot(form);
    });
    // The step's change reaches the screen without any event from it.
    int frame = Form::frameWidth(form.borderStyle());
    if (w)
      shown = xtest::settledPicture(display(), *w, expected, {frame, frame + Form::captionHeight(form.borderStyle())},
                                    0.01);
    // Runs even when no window was found or the ticks fell short; without a result showModal would
    // not return and the join would never be reached.
    application().synchronize([&] { form.setModalResult(mrOk); });
    done = true;
  });
  ModalResult result = form.showModal();
  worker.join();
  EXPECT_EQ(result, mrOk);
  EXPECT_GE(ticks, 3);
  EXPECT_TRUE(done);
  int frame = Form::frameWidth(form.borderStyle());
  EXPECT_LT(xtest::differingShare(shown, expected, {frame, frame + Form::captionHeight(form.borderStyle())}), 0.01);
}

// A plain TEST without the fixture, as it needs no server: opening must throw DisplayError when
// nothing answers at that display.
TEST(RealScreen, WithoutADisplayTheScreenCannotOpen) {
  EXPECT_FALSE(displayAnswers(":987"));
  EXPECT_THROW(X11Screen::open(":987"), DisplayError);
}

}  // namespace
