// Chinese text typed through a real input method server (fcitx5 over XIM)
// into forms on a private X server: what the server commits reaches the
// focused field, the keys it does not want come back as typed, password
// fields and a server that does not answer leave the keys with the form,
// and a server started later is found.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/gui/application.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/screen_user.h"
#include "platform/gui/x11_screen.h"
#include "platform/sys/gbk.h"
#include "tests/support/input_method_server.h"
#include "tests/support/xvfb.h"

namespace {

using namespace zp;
using namespace std::chrono_literals;

class InputMethodTyping : public xtest::XvfbTest {
 protected:
  void TearDown() override {
    application().setUser(nullptr);
    application().processMessages();
    screen_.reset();
    unsetenv("XMODIFIERS");
  }

  // `modifiers`: the XMODIFIERS the screen starts with (empty: none set).
  void openScreen(const std::string& modifiers) {
    if (modifiers.empty()) unsetenv("XMODIFIERS");
    else setenv("XMODIFIERS", modifiers.c_str(), 1);
    screen_ = std::shared_ptr<X11Screen>(X11Screen::open(display()));
    application().setUser(std::make_shared<ScreenUser>(screen_));
  }

  // Shows the form modally while a person (the driver, on a thread of its
  // own) works in its window; the form ends when the person is done.
  void runModal(Form& form, const std::function<void(const std::string& window)>& person) {
    std::thread driver([&] {
      if (std::optional<std::string> w = xtest::waitForWindow(display(), "^" + gbkToUtf8(form.caption()) + "$")) {
        EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *w));
        person(*w);
      } else {
        ADD_FAILURE() << "the form's window did not appear";
      }
      std::weak_ptr<void> alive = form.lifetime();
      application().post([&form, alive] {
        if (!alive.expired() && form.modal()) form.setModalResult(mrOk);
      });
    });
    form.showModal();
    driver.join();
  }

  // Polls a condition on the GUI thread until it holds or the deadline passes.
  static bool eventually(const std::function<bool()>& condition) {
    auto until = std::chrono::steady_clock::now() + xtest::deadline;
    bool holds = false;
    while (true) {
      application().synchronize([&] { holds = condition(); });
      if (holds || std::chrono::steady_clock::now() > until) return holds;
      std::this_thread::sleep_for(10ms);
    }
  }

  // A window's top-left corner on the screen, as xdotool reports it.
  std::optional<Point> windowPosition(const std::string& window) const {
    std::string text = xtest::runOn(display(), "xdotool getwindowgeometry " + window).text;
    int x, y;
    size_t at = text.find("Position: ");
    if (at == std::string::npos || std::sscanf(text.c_str() + at, "Position: %d,%d", &x, &y) != 2) return std::nullopt;
    return Point{x, y};
  }

  bool throughInputMethod() const { return screen_->typingThroughInputMethod(); }

  // Types the phrase that the server turns into Chinese.
  void typePhrase() {
    EXPECT_TRUE(xtest::xdotool(display(), std::string("key ") + xtest::InputMethodServer::triggerKeys));
    EXPECT_TRUE(xtest::xdotool(display(), std::string("type ") + xtest::InputMethodServer::phraseKeys));
    EXPECT_TRUE(xtest::xdotool(display(), "key space"));
  }

  std::shared_ptr<X11Screen> screen_;
};

struct FieldsForm {
  Form form;
  Edit* name = new Edit(&form);
  Edit* password = new Edit(&form);
  Edit* remark = new Edit(&form);

  FieldsForm() {
    form.setCaption("输入法测试");
    form.setBorderStyle(FormBorderStyle::Dialog);
    form.setPosition(FormPosition::ScreenCenter);
    form.setClientSize(240, 110);
    name->setBounds(10, 10, 200, 21);
    password->setBounds(10, 40, 200, 21);
    password->setPasswordChar('*');
    remark->setBounds(10, 70, 200, 21);
  }
};

#define REQUIRE_SERVER(server)                                                         \
  do {                                                                                 \
    if (!(server).running()) GTEST_SKIP() << "no input method server: " << (server).failure(); \
  } while (0)

TEST_F(InputMethodTyping, TheFocusedFieldTakesTheServersTextAndPasswordFieldsKeepTheirKeys) {
  REQUIRE_XVFB();
  xtest::InputMethodServer server(display());
  REQUIRE_SERVER(server);
  openScreen(std::string("@im=") + xtest::InputMethodServer::name);
  FieldsForm f;
  bool composedName = false, plainAfter = false, passwordLeftAlone = false, passwordTyped = false,
       composedRemark = false;
  runModal(f.form, [&](const std::string&) {
    ASSERT_TRUE(eventually([&] { return throughInputMethod(); })) << "the name field never reached the server";
    typePhrase();
    composedName = eventually([&] { return f.name->text() == "你好"; });
    // Keys the server does not want come back, with the shift they were typed with.
    EXPECT_TRUE(xtest::xdotool(display(), "type aB"));
    plainAfter = eventually([&] { return f.name->text() == "你好aB"; });
    EXPECT_TRUE(xtest::xdotool(display(), "key Tab"));
    passwordLeftAlone = eventually([&] { return f.form.activeControl() == f.password && !throughInputMethod(); });
    typePhrase();
    passwordTyped = eventually([&] { return f.password->text() == "nihao "; });
    EXPECT_TRUE(xtest::xdotool(display(), "key Tab"));
    EXPECT_TRUE(eventually([&] { return f.form.activeControl() == f.remark && throughInputMethod(); }));
    typePhrase();
    composedRemark = eventually([&] { return f.remark->text() == "你好"; });
  });
  EXPECT_TRUE(composedName) << f.name->text();
  EXPECT_TRUE(plainAfter) << gbkToUtf8(f.name->text());
  EXPECT_TRUE(passwordLeftAlone);
  EXPECT_TRUE(passwordTyped) << f.password->text();
  EXPECT_TRUE(composedRemark) << f.remark->text();
}

TEST_F(InputMethodTyping, AServerStartedLaterTakesOverFromTheKeyboard) {
  REQUIRE_XVFB();
  openScreen({});  // no XMODIFIERS: whichever server runs
  FieldsForm f;
  std::unique_ptr<xtest::InputMethodServer> server;
  bool typedAlone = false, composed = false;
  runModal(f.form, [&](const std::string&) {
    EXPECT_TRUE(xtest::xdotool(display(), "type ab"));
    typedAlone = eventually([&] { return f.name->text() == "ab"; });
    EXPECT_FALSE(throughInputMethod());
    // Started by the GUI thread, which outlives it (the server ends with the thread that started it).
    application().synchronize([&] { server = std::make_unique<xtest::InputMethodServer>(display()); });
    if (!server->running()) return;
    ASSERT_TRUE(eventually([&] { return throughInputMethod(); })) << "the screen did not find the new server";
    typePhrase();
    composed = eventually([&] { return f.name->text() == "ab你好"; });
  });
  EXPECT_TRUE(typedAlone) << f.name->text();
  REQUIRE_SERVER(*server);
  EXPECT_TRUE(composed) << f.name->text();
}

TEST_F(InputMethodTyping, WhenTheServerEndsTheKeysComeBackUntilAnotherStarts) {
  REQUIRE_XVFB();
  auto server = std::make_unique<xtest::InputMethodServer>(display());
  REQUIRE_SERVER(*server);
  openScreen({});
  FieldsForm f;
  bool typedAlone = false, composedAgain = false;
  runModal(f.form, [&](const std::string&) {
    ASSERT_TRUE(eventually([&] { return throughInputMethod(); }));
    application().synchronize([&] { server.reset(); });
    ASSERT_TRUE(eventually([&] { return !throughInputMethod(); })) << "the screen did not see the server end";
    EXPECT_TRUE(xtest::xdotool(display(), "type ab"));
    typedAlone = eventually([&] { return f.name->text() == "ab"; });
    application().synchronize([&] { server = std::make_unique<xtest::InputMethodServer>(display()); });
    if (!server->running()) return;
    ASSERT_TRUE(eventually([&] { return throughInputMethod(); })) << "the new server was not taken up";
    typePhrase();
    composedAgain = eventually([&] { return f.name->text() == "ab你好"; });
  });
  EXPECT_TRUE(typedAlone) << gbkToUtf8(f.name->text());
  REQUIRE_SERVER(*server);
  EXPECT_TRUE(composedAgain) << gbkToUtf8(f.name->text());
}

TEST_F(InputMethodTyping, NoneAsTheInputMethodKeepsTheKeysFromARunningServer) {
  REQUIRE_XVFB();
  xtest::InputMethodServer server(display());
  REQUIRE_SERVER(server);
  openScreen("@im=none");
  FieldsForm f;
  bool typed = false;
  runModal(f.form, [&](const std::string&) {
    typePhrase();
    typed = eventually([&] { return f.name->text() == "nihao "; });
  });
  EXPECT_TRUE(typed) << gbkToUtf8(f.name->text());
  EXPECT_FALSE(screen_->typingThroughInputMethod());
}

TEST_F(InputMethodTyping, AServerThatDoesNotAnswerLeavesTheKeysWithTheForm) {
  REQUIRE_XVFB();
  xtest::InputMethodServer server(display());
  REQUIRE_SERVER(server);
  server.freeze();
  openScreen(std::string("@im=") + xtest::InputMethodServer::name);
  FieldsForm f;
  bool typed = false;
  runModal(f.form, [&](const std::string&) {
    EXPECT_TRUE(xtest::xdotool(display(), "type ab"));
    typed = eventually([&] { return f.name->text() == "ab"; });
  });
  EXPECT_TRUE(typed) << f.name->text();
  EXPECT_FALSE(screen_->typingThroughInputMethod());
}

// The keyboard leaving the program for another one's window takes the
// context's focus with it, and coming back gives it again; an editable combo
// box takes the server's text like an edit field.
TEST_F(InputMethodTyping, TheContextFollowsTheKeyboardBetweenWindows) {
  REQUIRE_XVFB();
  xtest::InputMethodServer server(display());
  REQUIRE_SERVER(server);
  openScreen(std::string("@im=") + xtest::InputMethodServer::name);
  Form form;
  form.setCaption("组合框");
  form.setClientSize(200, 60);
  form.setPosition(FormPosition::ScreenCenter);
  auto* combo = new ComboBox(&form);
  combo->setStyle(ComboBoxStyle::DropDown);
  combo->setBounds(10, 10, 150, 21);
  bool leftWithTheKeyboard = false, cameBack = false, composed = false;
  runModal(form, [&](const std::string& w) {
    ASSERT_TRUE(eventually([&] { return throughInputMethod(); }));
    xtest::BackgroundRun other(display(), "xmessage -name other -timeout 20 other");
    std::optional<std::string> otherWindow = xtest::waitForWindow(display(), "^other$");
    ASSERT_TRUE(otherWindow) << "xmessage showed no window";
    EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *otherWindow));
    leftWithTheKeyboard = eventually([&] { return !throughInputMethod(); });
    EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + w));
    cameBack = eventually([&] { return throughInputMethod(); });
    typePhrase();
    composed = eventually([&] { return combo->text() == "你好"; });
    xtest::runOn(display(), "xdotool windowkill " + *otherWindow);
  });
  EXPECT_TRUE(leftWithTheKeyboard);
  EXPECT_TRUE(cameBack);
  EXPECT_TRUE(composed) << gbkToUtf8(combo->text());
}

// The server's own window (fcitx5's candidate list) opens at the focused
// field's caret, not anywhere else on the screen ("over the spot"), and
// follows the caret once the typing pauses.
TEST_F(InputMethodTyping, TheServersWindowOpensAtTheCaretOfTheFieldBeingTyped) {
  REQUIRE_XVFB();
  xtest::InputMethodServer server(display(), /*withPanel=*/true);
  REQUIRE_SERVER(server);
  openScreen(std::string("@im=") + xtest::InputMethodServer::name);
  FieldsForm f;
  std::optional<Point> caret, panel;
  runModal(f.form, [&](const std::string& w) {
    EXPECT_TRUE(xtest::xdotool(display(), "key Tab Tab"));
    ASSERT_TRUE(eventually([&] { return f.form.activeControl() == f.remark && throughInputMethod(); }));
    EXPECT_TRUE(xtest::xdotool(display(), "type abcdefghij"));
    ASSERT_TRUE(eventually([&] { return f.remark->text() == "abcdefghij"; }));
    EXPECT_TRUE(xtest::xdotool(display(), std::string("key ") + xtest::InputMethodServer::triggerKeys + " type nih"));
    std::optional<Point> client = windowPosition(w);
    ASSERT_TRUE(client);
    application().synchronize([&] {
      Point at = f.remark->positionOnForm();
      int frame = Form::frameWidth(f.form.borderStyle());
      int caption = Form::captionHeight(f.form.borderStyle());
      // The edit draws its text four pixels in from its left edge.
      caret = Point{client->x + at.x - frame + 4 + f.remark->textExtent(f.remark->text()).cx,
                    client->y + at.y - frame - caption + f.remark->height()};
    });
    auto near = [&](const std::optional<Point>& p) {
      return p && std::abs(p->x - caret->x) <= 24 && p->y >= caret->y - 6 && p->y <= caret->y + 24;
    };
    auto until = std::chrono::steady_clock::now() + xtest::deadline;
    while (!near(panel) && std::chrono::steady_clock::now() < until) {
      xtest::Output found = xtest::runOn(display(), "xdotool search --onlyvisible --class '^fcitx$'");
      if (!found.text.empty()) panel = windowPosition(found.text.substr(0, found.text.find('\n')));
      if (!near(panel)) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(near(panel)) << "the server's window is at " << (panel ? std::to_string(panel->x) + "," +
                                                                           std::to_string(panel->y)
                                                                     : std::string("no place"))
                             << ", the caret at " << caret->x << "," << caret->y;
    EXPECT_TRUE(xtest::xdotool(display(), "key Escape"));
  });
  EXPECT_TRUE(panel) << "the server showed no window of its own";
}

// Keys typed faster than the server answers all come back, in order.
TEST_F(InputMethodTyping, FastTypingThroughTheServerKeepsEveryKeyInOrder) {
  REQUIRE_XVFB();
  xtest::InputMethodServer server(display());
  REQUIRE_SERVER(server);
  openScreen(std::string("@im=") + xtest::InputMethodServer::name);
  FieldsForm f;
  bool typed = false;
  runModal(f.form, [&](const std::string&) {
    ASSERT_TRUE(eventually([&] { return throughInputMethod(); }));
    EXPECT_TRUE(xtest::xdotool(display(), "type --delay 0 abcdefghijklmnopqrstuvwxyzABCDEFGHIJ"));
    typed = eventually([&] { return f.name->text() == "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ"; });
    EXPECT_TRUE(throughInputMethod());
  });
  EXPECT_TRUE(typed) << f.name->text();
}

}  // namespace
