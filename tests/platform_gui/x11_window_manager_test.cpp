// Forms under a real window manager: the icon it shows, minimising,
// restoring and activating asked by the program and done by the person, and
// moves both ways.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/screen.h"
#include "platform/gui/window_icon.h"
#include "platform/gui/x11_screen.h"
#include "tests/support/window_manager.h"
#include "tests/support/xvfb.h"

namespace {

using namespace zp;
using namespace std::chrono_literals;

class ManagedWindows : public xtest::XvfbTest {
 protected:
  static void SetUpTestSuite() {
    XvfbTest::SetUpTestSuite();
    if (requireServer()) manager_ = new xtest::WindowManager(display());
  }
  static void TearDownTestSuite() {
    delete manager_;
    manager_ = nullptr;
    XvfbTest::TearDownTestSuite();
  }

  void SetUp() override {
    REQUIRE_XVFB();
    if (!manager_->running()) GTEST_SKIP() << "no window manager for this test: " << manager_->failure();
    screen_ = X11Screen::open(display());
  }
  void TearDown() override {
    form_.reset();
    application().onMinimize = nullptr;
    application().onRestore = nullptr;
    application().setIcon({});
    application().processMessages();
    screen_.reset();
    // What the windows reported stays with the application: the next test starts afresh.
    application().windowsMinimized(false);
    application().foregroundChanged(true);
  }

  // Shows a plain sizeable form and waits for the window manager to show its window.
  Form& showForm(const std::string& caption, int left = 120, int top = 90) {
    form_ = std::make_unique<Form>();
    form_->setCaption(caption);
    form_->setBounds(left, top, 240, 160);
    form_->setVisible(true);
    application().processMessages();
    window_ = std::to_string(screen_->windowOf(*form_));
    EXPECT_TRUE(pumpUntil([&] { return wmState() == "Normal"; })) << "the window manager did not take the window";
    return *form_;
  }

  // Runs the application's messages until `done` holds or the deadline passes.
  static bool pumpUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + xtest::deadline;
    while (true) {
      application().processMessages();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      application().waitForMessages(20ms);
    }
  }

  std::string property(const std::string& name, const std::string& format = {}) {
    std::string f = format.empty() ? "" : " -f " + name + " " + format;
    return xtest::runOn(display(), "xprop -notype" + f + " -id " + window_ + " " + name).text;
  }
  // Normal, Iconic, or empty while the window manager does not manage the window.
  std::string wmState() {
    std::string text = property("WM_STATE");
    size_t at = text.find("window state: ");
    if (at == std::string::npos) return {};
    at += 14;
    return text.substr(at, text.find('\n', at) - at);
  }
  // The icon's cardinals: width, height, then ARGB pixels.
  std::vector<uint64_t> icon() {
    std::string text = property("_NET_WM_ICON", "32c");
    std::vector<uint64_t> values;
    size_t at = text.find('=');
    if (at == std::string::npos) return values;
    std::istringstream in(text.substr(at + 1));
    for (std::string item; std::getline(in, item, ',');) values.push_back(std::stoull(item));
    return values;
  }
  // Where the form's window is on the screen, as xwininfo says.
  Point clientOrigin() {
    std::string text = xtest::runOn(display(), "xwininfo -id " + window_).text;
    Point p{-1, -1};
    size_t x = text.find("Absolute upper-left X:"), y = text.find("Absolute upper-left Y:");
    if (x != std::string::npos) p.x = std::atoi(text.c_str() + x + 22);
    if (y != std::string::npos) p.y = std::atoi(text.c_str() + y + 22);
    return p;
  }
  std::string activeWindow() {
    std::string id = xtest::runOn(display(), "xdotool getactivewindow").text;
    return id.substr(0, id.find('\n'));
  }

  static inline xtest::WindowManager* manager_ = nullptr;
  std::unique_ptr<X11Screen> screen_;
  std::unique_ptr<Form> form_;
  std::string window_;
};

// The icon as the window manager reads it, from the bitmap: its transparent
// colour fully transparent, every other pixel opaque.
std::vector<uint64_t> cardinalsOf(const Bitmap& b) {
  std::vector<uint64_t> v{uint64_t(b.width()), uint64_t(b.height())};
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      Color c = b.pixel(x, y);
      v.push_back(b.transparent() && c == b.transparentColor() ? 0 : 0xFF000000u | pixelOf(c));
    }
  return v;
}

Picture pictureOf(Bitmap b) {
  Picture p;
  p.setBitmap(b);
  return p;
}

TEST_F(ManagedWindows, TheWindowShowsTheFormsIconOrElseTheApplications) {
  Form& form = showForm("图标");
  // The product's icon by default, in its two sizes, its corners transparent.
  std::vector<uint64_t> product = cardinalsOf(productIcon().bitmap());
  std::vector<const Bitmap*> sizes = iconSizes(productIcon());
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[1]->width(), 16);
  std::vector<uint64_t> small = cardinalsOf(*sizes[1]);
  product.insert(product.end(), small.begin(), small.end());
  EXPECT_EQ(icon(), product);
  EXPECT_EQ(icon()[2], 0u);
  EXPECT_EQ(icon()[2 + 32 * 32 + 2], 0u);

  Bitmap mark(16, 16, clRed);
  mark.setPixel(0, 15, clLime);
  mark.setTransparent(true);  // the bottom-left pixel's colour
  application().setIcon(pictureOf(mark));
  EXPECT_TRUE(pumpUntil([&] { return icon() == cardinalsOf(mark); })) << "the application's icon, for a form with none";
  EXPECT_EQ(icon()[2 + 15 * 16], 0u);
  EXPECT_EQ(icon()[2], 0xFFFF0000u);

  // A large picture is sampled down to what a window manager shows.
  Bitmap large(600, 300, clBlue);
  form.setIcon(pictureOf(large));
  EXPECT_TRUE(pumpUntil([&] {
    std::vector<uint64_t> v = icon();
    return v.size() == 2 + 256 * 128 && v[0] == 256 && v[1] == 128 && v.back() == 0xFF0000FFu;
  })) << "the form's own icon";

  form.setIcon({});
  EXPECT_TRUE(pumpUntil([&] { return icon() == cardinalsOf(mark); })) << "the application's again";
}

TEST_F(ManagedWindows, TheProgramMinimisesMaximisesAndRestoresThroughTheWindowManager) {
  Form& form = showForm("最小化");
  int minimized = 0, restored = 0;
  application().onMinimize = [&] { ++minimized; };
  application().onRestore = [&] { ++restored; };

  form.setWindowState(WindowState::Minimized);
  EXPECT_TRUE(pumpUntil([&] { return wmState() == "Iconic" && application().minimized(); }))
      << "the application's only window went to the task bar";
  form.setWindowState(WindowState::Normal);
  EXPECT_TRUE(pumpUntil([&] { return wmState() == "Normal" && !application().minimized(); }));
  EXPECT_EQ(minimized, 1);
  EXPECT_EQ(restored, 1);

  application().minimize();
  EXPECT_TRUE(pumpUntil([&] { return wmState() == "Iconic" && form.windowState() == WindowState::Minimized; }));
  application().restore();
  EXPECT_TRUE(pumpUntil([&] { return wmState() == "Normal" && form.windowState() == WindowState::Normal; }));

  // Minimised and restored at once, as a box that is forced up: the window
  // comes back once the window manager has minimised it (it has, by the time
  // it answers a later move).
  application().minimize();
  application().restore();
  application().processMessages();
  EXPECT_TRUE(xtest::xdotool(display(), "windowmove --sync " + window_ + " 150 100"));
  EXPECT_TRUE(pumpUntil([&] {
    return wmState() == "Normal" && form.windowState() == WindowState::Normal && form.left() == 150;
  }));
  EXPECT_FALSE(application().minimized());

  Rect normal = form.boundsRect();
  form.setWindowState(WindowState::Maximized);
  EXPECT_TRUE(pumpUntil([&] {
    return property("_NET_WM_STATE").find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos &&
           form.clientRect().width() > 900;
  })) << "the window manager spreads it over the desktop, and the form takes on its size";
  form.setWindowState(WindowState::Normal);
  EXPECT_TRUE(pumpUntil([&] { return form.boundsRect() == normal; }));
  EXPECT_EQ(property("_NET_WM_STATE").find("MAXIMIZED"), std::string::npos);
}

TEST_F(ManagedWindows, WhatThePersonDoesToTheWindowsComesBack) {
  Form& form = showForm("主窗口");
  Form other;
  other.setCaption("另一个");
  other.setBounds(500, 300, 200, 120);
  other.setVisible(true);
  application().processMessages();
  std::string second = std::to_string(screen_->windowOf(other));
  int minimized = 0, restored = 0;
  application().onMinimize = [&] { ++minimized; };
  application().onRestore = [&] { ++restored; };

  EXPECT_TRUE(xtest::xdotool(display(), "windowminimize --sync " + window_));
  EXPECT_TRUE(pumpUntil([&] { return form.windowState() == WindowState::Minimized; }));
  EXPECT_FALSE(application().minimized()) << "another window of the application is still up";
  EXPECT_TRUE(xtest::xdotool(display(), "windowminimize --sync " + second));
  EXPECT_TRUE(pumpUntil([&] { return other.windowState() == WindowState::Minimized && application().minimized(); }));
  EXPECT_EQ(minimized, 1);

  EXPECT_TRUE(xtest::xdotool(display(), "windowactivate --sync " + window_));
  EXPECT_TRUE(pumpUntil([&] { return form.windowState() == WindowState::Normal && !application().minimized(); }));
  EXPECT_EQ(other.windowState(), WindowState::Minimized);
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(pumpUntil([&] { return application().foreground(); })) << "the activated window is ours";
}

TEST_F(ManagedWindows, APersonMaximisesAndRestoresByTheTitleBar) {
  Form& form = showForm("标题栏", 100, 80);
  Rect normal = form.boundsRect();
  // A double click on the window manager's title bar, just above the window.
  Point at = clientOrigin();
  std::string titleBar = std::to_string(at.x + 40) + " " + std::to_string(at.y - 8);
  EXPECT_TRUE(xtest::xdotool(display(), "mousemove --sync " + titleBar + " click --repeat 2 --delay 50 1"));
  EXPECT_TRUE(pumpUntil([&] { return form.windowState() == WindowState::Maximized && form.width() > 900; }));
  EXPECT_EQ(form.left(), 0) << "the frame's corner is the desktop's";

  at = clientOrigin();
  titleBar = std::to_string(at.x + 40) + " " + std::to_string(at.y - 8);
  EXPECT_TRUE(xtest::xdotool(display(), "mousemove --sync " + titleBar + " click --repeat 2 --delay 50 1"));
  EXPECT_TRUE(pumpUntil([&] { return form.windowState() == WindowState::Normal && form.boundsRect() == normal; }));
}

TEST_F(ManagedWindows, BringingTheApplicationToFrontActivatesItsWindow) {
  showForm("前台");
  // Another program's window, which the person activates.
  xtest::BackgroundRun otherProgram(display(), "xlogo -name zelother -geometry 100x100+600+400 2>/dev/null");
  xtest::Output found =
      xtest::runOn(display(), "timeout 10 xdotool search --sync --onlyvisible --classname zelother");
  std::string other = found.text.substr(0, found.text.find('\n'));
  // The other program ends with the test, however that ends.
  struct Closing {
    const std::string& display;
    const std::string& window;
    ~Closing() { if (!window.empty()) xtest::xdotool(display, "windowkill " + window); }
  } closing{display(), other};
  ASSERT_FALSE(other.empty()) << "the other program's window did not appear";
  EXPECT_TRUE(xtest::xdotool(display(), "windowactivate --sync " + other));
  EXPECT_TRUE(pumpUntil([&] { return !application().foreground(); }));

  application().bringToFront();
  EXPECT_TRUE(pumpUntil([&] { return activeWindow() == window_ && application().foreground(); }));
}

TEST_F(ManagedWindows, ActivatingAFormBringsItsWindowToTheFront) {
  Form& form = showForm("第一个");
  Form other;
  other.setCaption("第二个");
  other.setBounds(300, 200, 200, 120);
  other.setVisible(true);
  application().processMessages();
  std::string second = std::to_string(screen_->windowOf(other));
  EXPECT_TRUE(xtest::xdotool(display(), "windowactivate --sync " + second));
  EXPECT_TRUE(pumpUntil([&] { return screen().activeForm() == &other; })) << "the person activated the second";

  screen().activate(&form);
  EXPECT_TRUE(pumpUntil([&] { return activeWindow() == window_ && screen().activeForm() == &form; }));
}

TEST_F(ManagedWindows, MovesGoBothWays) {
  Form& form = showForm("移动", 120, 90);
  // The form's corner is the window manager's frame's; the window starts the frame's width in.
  std::string extents = property("_NET_FRAME_EXTENTS");
  int left = 0, right = 0, top = 0, bottom = 0;
  ASSERT_EQ(std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS = %d, %d, %d, %d", &left, &right, &top, &bottom), 4)
      << extents;
  EXPECT_EQ(clientOrigin(), (Point{120 + left, 90 + top}));

  EXPECT_TRUE(xtest::xdotool(display(), "windowmove --sync " + window_ + " 300 200"));
  EXPECT_TRUE(pumpUntil([&] { return form.left() == 300 && form.top() == 200; })) << "a move by the person";

  form.setBounds(400, 320, form.width(), form.height());
  EXPECT_TRUE(pumpUntil([&] { return clientOrigin() == Point{400 + left, 320 + top}; })) << "a move by the program";

  // A resize by the person keeps the place the window has.
  EXPECT_TRUE(xtest::xdotool(display(), "windowsize --sync " + window_ + " 300 180"));
  EXPECT_TRUE(pumpUntil([&] { return form.clientRect().width() == 300 && form.clientRect().height() == 180; }));
  EXPECT_EQ(form.left(), 400);
  EXPECT_EQ(form.top(), 320);
  EXPECT_TRUE(pumpUntil([&] { return clientOrigin() == Point{400 + left, 320 + top}; }));
}

}  // namespace
