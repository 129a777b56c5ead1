// rptframe print, paper-code and printers, against a private CUPS server and
// against none.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gui/png.h"
#include "platform/print/cups_queue.h"
#include "tests/platform_print/print_fixture.h"
#include "tests/rptframe_tool/tool_runner.h"

namespace {

using tooltest::runTool;
namespace fs = std::filesystem;

std::string examplePage() { return ZEL_SOURCE_DIR "/examples/pages/ledger.page"; }
// The print command on the example page `pages` times (its picture included), then `more`.
std::vector<std::string> printArgs(int pages, std::vector<std::string> more) {
  std::vector<std::string> args{"print", "--data", "3=" ZEL_SOURCE_DIR "/examples/formats/logo.jpg"};
  for (int i = 0; i < pages; ++i) args.push_back(examplePage());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class PrintCommands : public printtest::CupsSuite {};

TEST_F(PrintCommands, PrintsToTheDefaultQueue) {
  auto run = runTool(printArgs(2, {}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The job number is not known beforehand, so the text before it is compared exactly and the
  // number is read separately: the key with its quotes and colon has 6 characters, and stoi stops
  // at the first character that is no digit.
  size_t job = run.out.find("\"job\":");
  ASSERT_NE(job, std::string::npos) << run.out;
  int id = std::stoi(run.out.substr(job + 6));
  EXPECT_EQ(run.out.substr(0, job), R"({"pages":2,"printed":2,"files":[],)");
  // The job may still be in progress when the tool returns, so the queue's output is read after
  // the wait for completion.
  EXPECT_TRUE(testcups::waitUntil([&] { return zp::cupsJobState(id) == zp::JobState::Completed; }));
  std::string text = printtest::pdfText(server().output("ledger"));
  EXPECT_NE(text.find(tooltest::utf8(u8"现金日记账")), std::string::npos) << text;
}

// The width of the first word of a PDF's first page that holds `word`, in points.
double wordWidth(const std::string& pdf, const std::string& word) {
  // pdftotext -bbox gives each word its own element with the box as attributes. The angle brackets
  // around the word make it match as a whole, and searching backwards from there finds the opening
  // tag that holds its numbers.
  std::string boxes = printtest::commandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>&1");
  size_t at = boxes.find(">" + word + "<");
  size_t box = boxes.rfind("<word", at);
  // -1 means that the word was not found, so callers must check for a positive width first.
  if (at == std::string::npos || box == std::string::npos) return -1;
  // The search starts at the word's own tag, so the boxes of earlier words are passed over; stod
  // stops at the closing quote.
  auto value = [&](const char* name) { return std::stod(boxes.substr(boxes.find(name, box) + std::string(name).size())); };
  return value("xMax=\"") - value("xMin=\"");
}

// The ledger queue prints 600 x 300 dpi: texts keep their shape on it.
TEST_F(PrintCommands, TextKeepsItsWidthOnAPrinterOfUnequalResolutions) {
  std::string dir = tooltest::scratchDirectory();
  std::string pdf = dir + "/page.pdf";
  ASSERT_EQ(runTool(printArgs(1, {"--pdf", pdf})).exitCode, 0);
  auto run = runTool(printArgs(1, {}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int id = std::stoi(run.out.substr(run.out.find("\"job\":") + 6));
  ASSERT_TRUE(testcups::waitUntil([&] { return zp::cupsJobState(id) == zp::JobState::Completed; }));
  std::string title = tooltest::utf8(u8"现金日记账");
  double onFile = wordWidth(pdf, title);
  ASSERT_GT(onFile, 0);
  // The PDF file is the measure: a title 100 points wide there must be 97 to 103 wide on the
  // queue. Mixing up 600 and 300 dpi would change the width by a factor of two.
  EXPECT_NEAR(wordWidth(server().output("ledger"), title), onFile, onFile * 0.03);
  fs::remove_all(dir);
}

TEST_F(PrintCommands, ARangeThatSelectsNothingIsNoError) {
  // From 3 to 2 is an empty range: the three pages are still counted, but none is printed and job
  // is null.
  auto run = runTool(printArgs(3, {"--from", "3", "--to", "2", "--printer", "plain"}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, R"({"pages":3,"printed":0,"files":[],"job":null})");
}

TEST_F(PrintCommands, UnknownPrinterFails) {
  auto run = runTool(printArgs(1, {"--printer", "nosuch"}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("nosuch"), std::string::npos);
}

TEST_F(PrintCommands, PaperCodesOfTheQueue) {
  // Sizes are in tenths of a millimetre, so 2100 by 2970 is A4. For A5 the plain queue gives 11,
  // while ledger gives 256, the same number that 100 by 100 gets in the test without a server.
  EXPECT_EQ(runTool({"paper-code", "2100", "2970"}).out, "9");
  EXPECT_EQ(runTool({"paper-code", "2410", "1400"}).out, "257");
  EXPECT_EQ(runTool({"paper-code", "1480", "2100"}).out, "256");
  EXPECT_EQ(runTool({"paper-code", "1480", "2100", "--printer", "plain"}).out, "11");  // lists no paper
}

TEST_F(PrintCommands, PrintersListsQueuesWithResolutionAndPapers) {
  auto run = runTool({"printers"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(R"({"name":"ledger","default":true,"resolution":[600,300],"papers":[)"
                         R"({"name":"A4","code":9,"size":[2100,2970]},)"
                         R"({"name":"Letter","code":1,"size":[2159,2794]},)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("code":257,"size":[2410,1400]})"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"({"name":"plain","default":false,)"), std::string::npos) << run.out;
}

class PrintWithoutServer : public ::testing::Test {
 protected:
  // The directory has to exist because one test asks whether it is empty.
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
  // Held as a member so that the setting lasts for the whole test, up to and including TearDown.
  testcups::ServerSetting nobody_{testcups::silentSocket()};
  fs::path dir_ = tooltest::scratchDirectory();
};

TEST_F(PrintWithoutServer, PdfFilePrinterCountsAsInstalled) {
  std::string pdf = (dir_ / "out.pdf").string();
  auto run = runTool(printArgs(3, {"--to", "2", "--pdf", pdf}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, R"({"pages":3,"printed":2,"files":[")" + pdf + R"("],"job":null})");
  EXPECT_NE(printtest::pdfInfo(pdf).find("Pages:           2"), std::string::npos);
}

TEST_F(PrintWithoutServer, LandscapeCustomPaperShapesThePdf) {
  std::string pdf = (dir_ / "wide.pdf").string();
  auto run = runTool(printArgs(1, {"--paper", "2410,1400", "--units", "mmLoMetric", "--pdf", pdf}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // 241 mm / 25.4 * 72 = 683.15 points and 140 mm / 25.4 * 72 = 396.85 points.
  EXPECT_NE(printtest::pdfInfo(pdf).find("683.15 x 396.85 pts"), std::string::npos) << printtest::pdfInfo(pdf);
}

TEST_F(PrintWithoutServer, QueuesAndJpegNeedAQueue) {
  // Unlike --pdf, --jpeg does not stand in for an installed printer, so it fails here just as a
  // named or default queue does.
  for (auto args : {printArgs(1, {}), printArgs(1, {"--jpeg", (dir_ / "p.jpg").string()}),
                    printArgs(1, {"--printer", "ledger"})}) {
    auto run = runTool(args);
    EXPECT_EQ(run.exitCode, 1) << args.back();
    EXPECT_NE(run.err.find("no printer"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_empty(dir_));
  // Asking for both file kinds gives 2 and not the 1 of a missing printer, so the arguments are
  // judged first.
  EXPECT_EQ(runTool({"print", examplePage(), "--pdf", "a.pdf", "--jpeg", "b.jpg"}).exitCode, 2);
}

TEST_F(PrintWithoutServer, PaperCodeUsesTheBuiltInTableAndSaysSo) {
  // The notice goes to stderr, which leaves the bare code on stdout.
  auto run = runTool({"paper-code", "2159", "2794"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "1");
  EXPECT_NE(run.err.find(tooltest::utf8(u8"未检测到打印机！")), std::string::npos);
  EXPECT_EQ(runTool({"paper-code", "4200", "5940"}).out, "66");
  EXPECT_EQ(runTool({"paper-code", "100", "100"}).out, "256");
  EXPECT_EQ(runTool({"printers"}).out, "[]");
}

}  // namespace

namespace {

// The preview a person sees at fit zoom: the sheet centred on the grey
// workspace with its edge and shadow, the page drawn small but whole.
// Pixels may differ a little with the text engine's version.
TEST(PreviewCommand, FitZoomMatchesTheReferencePicture) {
  std::string dir = tooltest::scratchDirectory();
  std::string png = dir + "/fit.png";
  auto run = runTool({"preview", examplePage(), "--data", "3=" ZEL_SOURCE_DIR "/examples/formats/logo.jpg", "--zoom",
                      "fit", "--size", "640,480", "-o", png});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The sheet is given as left, top, width and height, and is centred: (640 - 332) / 2 = 154 and
  // (480 - 468) / 2 = 6.
  EXPECT_EQ(run.out, R"({"png":")" + png + R"(","pages":1,"page":1,"sheet":[154,6,332,468]})");
  zp::Bitmap got = zp::loadPng(png);
  zp::Bitmap want = zp::loadPng(ZEL_SOURCE_DIR "/tests/rptframe_tool/ref/preview_fit.png");
  // The sizes must agree before the loop, which reads both pictures at the same coordinates.
  ASSERT_EQ(got.width(), want.width());
  ASSERT_EQ(got.height(), want.height());
  int differing = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) differing += got.pixel(x, y) != want.pixel(x, y);
  // A pixel counts as soon as its colour is not equal; 640 * 480 / 200 = 1536, so at most 1535 may
  // differ.
  EXPECT_LT(differing, got.width() * got.height() / 200);
  fs::remove_all(dir);
}

}  // namespace
