// `zel run` with real windows on a private X server: the person answers in
// the windows, a worker's boxes appear on the GUI thread's screen, and a run
// without a terminal never waits for a window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/gui/form.h"
#include "platform/gui/png.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;

// Drives zel run through its windows with simulated keys and checks what the process prints
// afterwards. Each screen test writes a script to a temporary file, starts zel in the background,
// waits for a window, sends it a key and goes on to the next. A shared set of window ids tells a
// new box from one already answered, so boxes must be handled in the order the script opens them.
// The last test needs no window: it runs zel against a display it expects to be missing and checks
// the usage messages.
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// mkstemp creates the file under a unique name. Its descriptor is closed at once because the
// stream opens the file again by path. The caller unlinks the file.
std::string tempFile(const std::string& content) {
  char path[] = "/tmp/zel_screen_XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

class ZelOnScreen : public xtest::XvfbTest {
 protected:
  void SetUp() override { REQUIRE_XVFB(); }

  // The next window of ours that was not seen before, waiting up to the deadline.
  std::optional<std::string> nextWindow(std::set<std::string>& seen) {
    // Polls every 20 ms. insert reports true only for an id not yet in the set, so the window
    // returned is marked as seen in the same step and a later call skips it. After the deadline
    // the result is empty, which the tests turn into a failure.
    auto until = std::chrono::steady_clock::now() + xtest::deadline;
    while (std::chrono::steady_clock::now() < until) {
      for (const std::string& w : xtest::visibleWindows(display()))
        if (seen.insert(w).second) return w;
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }
};

TEST_F(ZelOnScreen, ThePersonAnswersInTheWindowsThatMatchTheSnapshots) {
  // The answer to the first box decides whether the second opens: only x == 1 reaches IBOX. The
  // last line, y, makes the typed name the result of the run.
  const std::string script = tempFile(u8(u8"x = YMBOX(\"继续吗？\", \"确认\")\nIF x == 1\n y = IBOX(\"姓名：\")\nENDIF\ny"));
  // The process id in the name keeps the snapshots of test processes running at the same time
  // apart.
  const std::string dir = std::filesystem::temp_directory_path() / ("zel_screen_" + std::to_string(getpid()));
  xtest::BackgroundRun run(display(), std::string(ZEL_BINARY_DIR) + "/bin/zel run --user screen --json --snapshot " + dir + " " + script);
  // The pattern is anchored at both ends, so it asks for the full caption given to YMBOX and not
  // for a part of it.
  std::optional<std::string> box = xtest::waitForWindow(display(), u8(u8"^确认$"));
  ASSERT_TRUE(box) << "the message box did not appear";
  // The snapshot is written while the box waits, so perhaps just after its window appeared.
  zp::Bitmap expected;
  for (auto until = std::chrono::steady_clock::now() + xtest::deadline;
       expected.empty() && std::chrono::steady_clock::now() < until;) {
    // loadPng throws ImageFileError while the picture cannot be read yet, so that error only means
    // trying again in 20 ms.
    try {
      expected = zp::loadPng(dir + "/box-001.png");
    } catch (const zp::ImageFileError&) {
      std::this_thread::sleep_for(20ms);
    }
  }
  ASSERT_FALSE(expected.empty()) << "no snapshot of the box";
  int frame = zp::Form::frameWidth(zp::FormBorderStyle::Single);
  // The snapshot includes the frame and the caption, while the window on the X server shows the
  // client area alone. This point is where that area starts inside the snapshot, and it lines the
  // two pictures up.
  zp::Point client{frame, frame + zp::Form::captionHeight(zp::FormBorderStyle::Single)};
  zp::Bitmap shown = xtest::settledPicture(display(), *box, expected, client, 0.01);
  EXPECT_LT(xtest::differingShare(shown, expected, client), 0.01);
  EXPECT_EQ(shown.width(), expected.width() - 2 * frame);
  // The letter of the Yes button's accelerator presses it.
  EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *box + " key y"));
  // The first box counts as seen from the start, so nextWindow cannot return it again if it is
  // still on the screen.
  std::set<std::string> seen{*box};
  std::optional<std::string> input = nextWindow(seen);
  ASSERT_TRUE(input) << "the input box did not appear";
  EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *input + " type --delay 20 " + xtest::quoted(u8(u8"张三"))));
  EXPECT_TRUE(xtest::xdotool(display(), "key Return"));
  std::string out = run.finish();
  EXPECT_EQ(run.status(), 0);
  // rfind from position 0 matches only at the start, so this checks how the JSON begins and leaves
  // the members after text open.
  EXPECT_EQ(out.rfind(u8(u8"{\"ret\":0,\"kind\":1,\"text\":\"张三\""), 0), 0u) << out;
  EXPECT_NE(out.find("\"answer\":1}"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
  unlink(script.c_str());
}

TEST_F(ZelOnScreen, AWorkersBoxesAppearOnTheGuiThreadsScreen) {
  const std::string script = tempFile("MBOX(\"a\")\nx = 5");
  xtest::BackgroundRun run(display(), std::string(ZEL_BINARY_DIR) + "/bin/zel run --worker --user screen " + script);
  std::set<std::string> seen;
  // The start box, the question (whose default is No: Y answers Yes), the
  // script's own box and the closing message.
  const char* keys[] = {"Return", "y", "Return", "Return"};
  for (const char* key : keys) {
    // Waiting for an unseen window before each key keeps a key from going to the box before it.
    std::optional<std::string> w = nextWindow(seen);
    ASSERT_TRUE(w) << "no box for the key " << key << " after " << seen.size() << " boxes";
    EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *w + " key " + key));
  }
  EXPECT_EQ(run.finish(), u8(u8"类型：0，结果：5！\n"));
  EXPECT_EQ(run.status(), 0);
  unlink(script.c_str());
}

TEST_F(ZelOnScreen, WithoutATerminalARunNeverWaitsForAWindow) {
  const std::string script = tempFile("MBOX(\"a\")\n7");
  // Input comes from /dev/null, so there is no terminal to answer at. MBOX must return by itself
  // for the last line to give 7.
  xtest::BackgroundRun run(display(), std::string(ZEL_BINARY_DIR) + "/bin/zel run " + script + " </dev/null 2>/dev/null");
  EXPECT_EQ(run.finish(), "7\n");
  EXPECT_EQ(run.status(), 0);
  EXPECT_TRUE(xtest::visibleWindows(display()).empty());
  unlink(script.c_str());
}

TEST(ZelUserOption, UsageErrors) {
  const std::string script = tempFile("1");
  const std::string answers = tempFile("1\n");
  struct Row {
    std::string args;
    std::string message;
  };
  const Row rows[] = {
      {"--user screen", "--user screen: cannot open the display :987"},
      {"--user nobody", "--user takes screen, terminal or answers, not 'nobody'"},
      {"--user answers", "--user answers needs --answers FILE"},
      {"--user terminal --answers " + answers, "it goes with --user answers only"},
  };
  // All rows run with the display set to :987, and the first one passes only if no X server
  // answers there.
  for (const Row& r : rows) {
    xtest::Output out =
        xtest::runOn(":987", std::string(ZEL_BINARY_DIR) + "/bin/zel run " + r.args + " " + script, true);
    EXPECT_EQ(out.status, 2) << r.args;
    EXPECT_NE(out.text.find(r.message), std::string::npos) << r.args << ": " << out.text;
  }
  unlink(script.c_str());
  unlink(answers.c_str());
}

}  // namespace
