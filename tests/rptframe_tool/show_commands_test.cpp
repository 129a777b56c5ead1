// show-format, show-page and preview --window: the painted format, page and preview in a real window
// on a private X server, looking as paint-format paints them, until Esc.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/gui/png.h"
#include "tests/rptframe_tool/tool_runner.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kTool = std::string(ZEL_BINARY_DIR) + "/bin/rptframe";
const std::string kExamples = std::string(ZEL_SOURCE_DIR) + "/examples";
const std::string kFormat = kExamples + "/formats/ledger.format.json";
const std::string kPage = kExamples + "/pages/ledger.page";

// Each test in this fixture starts the tool as its own process, finds the window by its title and
// closes it with Esc, so the JSON line printed at the end proves that the key reached the tool.
class ShowCommands : public xtest::XvfbTest {
 protected:
  void SetUp() override { REQUIRE_XVFB(); }
};

TEST_F(ShowCommands, TheFormatShowsWithItsRulersAsItIsPaintedUntilEsc) {
  // The process id keeps test processes running side by side from overwriting each other's
  // picture.
  const std::string png = "/tmp/show_format_" + std::to_string(getpid()) + ".png";
  // This has to succeed first, because the picture it writes is the reference the window is
  // compared with.
  ASSERT_EQ(tooltest::runTool({"paint-format", "-o", png, kFormat}).exitCode, 0);
  zp::Bitmap painted = zp::loadPng(png);
  xtest::BackgroundRun run(display(), kTool + " show-format " + kFormat);
  std::optional<std::string> w = xtest::waitForWindow(display(), "ledger\\.format\\.json$");
  ASSERT_TRUE(w) << "the format's window did not appear";
  // The panel lies right of the left ruler and below the top one; the window
  // is at most the screen's height less room for a frame.
  auto panelOf = [&](const zp::Bitmap& window) {
    // Cuts off 40 pixels at the left and 26 at the top: an 840 by 626 window gives an 800 by 600
    // panel whose pixel (0, 0) is the window's (40, 26). The lower bound of 1 keeps the size
    // positive for a tiny window.
    zp::Bitmap panel{std::max(window.width() - 40, 1), std::max(window.height() - 26, 1)};
    for (int y = 0; y < panel.height(); ++y)
      for (int x = 0; x < panel.width(); ++x) panel.setPixel(x, y, window.pixel(x + 40, y + 26));
    return panel;
  };
  auto until = std::chrono::steady_clock::now() + xtest::deadline;
  zp::Bitmap panel = panelOf(xtest::windowPicture(display(), *w));
  // A window can be found before it has been painted, so the picture is taken again until under 1%
  // differs or the time is up; the check after the loop then decides.
  while (xtest::differingShare(panel, painted, {0, 0}) >= 0.01 && std::chrono::steady_clock::now() < until)
    panel = panelOf(xtest::windowPicture(display(), *w));
  EXPECT_LT(xtest::differingShare(panel, painted, {0, 0}), 0.01);
  // The focus must have arrived before the key is sent, or Escape could go elsewhere; --sync waits
  // for it.
  EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *w + " key Escape"));
  EXPECT_EQ(run.finish(), "{\"closed\":true}\n");
  EXPECT_EQ(run.status(), 0);
  unlink(png.c_str());
}

TEST_F(ShowCommands, ThePageShowsUntilEsc) {
  xtest::BackgroundRun run(display(), kTool + " show-page --size 794,620 " + kPage);
  std::optional<std::string> w = xtest::waitForWindow(display(), "ledger\\.page$");
  ASSERT_TRUE(w) << "the page's window did not appear";
  EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *w + " key Escape"));
  EXPECT_EQ(run.finish(), "{\"closed\":true}\n");
}

TEST_F(ShowCommands, ThePreviewShowsInAWindowUntilEsc) {
  // Here the closing line also carries the number of pages, which is 1 for this page and its data.
  xtest::BackgroundRun run(display(), kTool + " preview --window --data 3=" + kExamples + "/formats/logo.jpg " + kPage);
  std::optional<std::string> w = xtest::waitForWindow(display(), "ledger\\.page$");
  ASSERT_TRUE(w) << "the preview's window did not appear";
  EXPECT_TRUE(xtest::xdotool(display(), "windowfocus --sync " + *w + " key Escape"));
  EXPECT_EQ(run.finish(), "{\"closed\":true,\"pages\":1}\n");
}

// A plain TEST without the fixture, since the case needs a display that does not open.
TEST(ShowCommandsWithoutDisplay, ExitTwo) {
  xtest::Output out = xtest::runOn(":987", kTool + " show-format " + kFormat, true);
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.text.find("cannot open the display :987"), std::string::npos) << out.text;
}

}  // namespace
