/*
 * Runs whole documents through Printer and reads the result back. The CupsSuite tests print to the
 * private server, wait for the job to finish and inspect the PDF the queue wrote; the
 * PdfFilePrinting tests have no server and add a PdfFilePrinter as the only device. Both follow
 * the same order of calls: settings and printer first, then beginDoc, pages, and endDoc or abort.
 */
#include "platform/print/printer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/print/cups_queue.h"
#include "platform/print/pdf_file_printer.h"
#include "platform/print/print_error.h"
#include "tests/platform_print/print_fixture.h"

namespace zp {
namespace {

using printtest::CupsSuite;
using printtest::pdfInfo;
using printtest::pdfText;

// Prints pages whose texts are "Page N 第N页" on the selected printer.
void printPages(Printer& printer, int pages) {
  printer.setTitle("ledger test");
  printer.beginDoc();
  for (int page = 1; page <= pages; ++page) {
    // beginDoc already opens the first page, so three pages take two calls of newPage.
    if (page > 1) printer.newPage();
    Canvas& canvas = printer.canvas();
    canvas.setFont(Font("SimSun", -100));
    canvas.textOut(200, 200, "Page " + std::to_string(page) + " 第" + std::to_string(page) + "页");
    canvas.rectangle(0, 0, printer.pageWidth(), printer.pageHeight());
  }
  printer.endDoc();
}

JobState waitForJob(int job) {
  JobState state = JobState::Unknown;
  // Each poll stores the state it read, so after a timeout the last one seen is both reported and
  // returned.
  EXPECT_TRUE(testcups::waitUntil([&] { return jobFinished(state = cupsJobState(job)); }))
      << "job " << job << " still in state " << int(state);
  return state;
}

// For an unknown name the result is the number of printers, one past the last valid index.
int indexOf(const Printer& printer, const std::string& name) {
  std::vector<std::string> names = printer.names();
  return int(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST_F(CupsSuite, ThreePagesReachTheQueueAsOnePdf) {
  Printer printer;
  printPages(printer, 3);
  ASSERT_GT(printer.jobId(), 0);
  EXPECT_EQ(waitForJob(printer.jobId()), JobState::Completed);
  std::string info = pdfInfo(server().output("ledger"));
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  std::string text = pdfText(server().output("ledger"));
  for (const char* expected : {"Page 1", "Page 2", "Page 3"}) EXPECT_NE(text.find(expected), std::string::npos) << text;
  // The u8 literal is needed because pdftotext writes UTF-8, while plain literals may be in
  // another encoding.
  EXPECT_NE(text.find(reinterpret_cast<const char*>(u8"第3页")), std::string::npos) << text;
}

TEST_F(CupsSuite, GeometryFollowsResolutionPaperAndOrientation) {
  Printer printer;
  ASSERT_EQ(printer.device(printer.printerIndex()).name(), "ledger");
  EXPECT_EQ(printer.dpiX(), 600);
  EXPECT_EQ(printer.dpiY(), 300);
  // A4 at 600 by 300 dpi: 210 / 25.4 * 600 = 4960.6 and 297 / 25.4 * 300 = 3507.9, both rounded to
  // the nearest dot.
  EXPECT_EQ(printer.paperSize(), (Size{4961, 3508}));
  EXPECT_EQ(printer.printingOffset(), (Point{99, 50}));  // 4.2 mm at 600 and 300 dpi
  EXPECT_EQ(printer.pageWidth(), 4961 - 2 * 99);
  DeviceSettings landscapeVoucher;
  landscapeVoucher.paperCode = kFirstPrinterPaperCode;
  landscapeVoucher.orientation = PrinterOrientation::Landscape;
  printer.setSettings(landscapeVoucher);
  // The paper turns but the resolutions stay with their axes: 140 / 25.4 * 600 = 3307 across and
  // 241 / 25.4 * 300 = 2846 down.
  EXPECT_EQ(printer.paperSize(), (Size{3307, 2846}));  // 241 x 140 mm turned: 140 x 241
}

TEST_F(CupsSuite, LandscapeAndCustomSizesShapeThePages) {
  Printer printer;
  DeviceSettings custom;
  custom.paperCode = 256;
  custom.paperWidth = 1000;
  custom.paperLength = 1500;
  custom.orientation = PrinterOrientation::Landscape;
  printer.setSettings(custom);
  printPages(printer, 1);
  EXPECT_EQ(waitForJob(printer.jobId()), JobState::Completed);
  std::string info = pdfInfo(server().output("ledger"));
  // 100 x 150 mm turned is 150 x 100 mm, and 150 / 25.4 * 72 = 425.197 points.
  EXPECT_NE(info.find("425.197 x 283.465 pts"), std::string::npos) << info;
}

TEST_F(CupsSuite, AbortCancelsTheJob) {
  Printer printer;
  printer.setPrinterIndex(indexOf(printer, "plain"));
  printer.beginDoc();
  printer.canvas().textOut(10, 10, "never printed");
  printer.newPage();
  // Taken before the abort, so that the job can still be followed afterwards.
  int job = printer.jobId();
  printer.abort();
  EXPECT_TRUE(printer.aborted());
  EXPECT_FALSE(printer.printing());
  EXPECT_EQ(waitForJob(job), JobState::Canceled);
  // No other test here prints to this queue, so a file could only come from the aborted job.
  EXPECT_FALSE(std::filesystem::exists(server().output("plain")));
}

TEST_F(CupsSuite, SettingsAreLockedWhilePrinting) {
  Printer printer;
  printer.beginDoc();
  EXPECT_THROW(printer.setOrientation(PrinterOrientation::Landscape), PrintError);
  EXPECT_THROW(printer.setPrinterIndex(0), PrintError);
  EXPECT_THROW(printer.beginDoc(), PrintError);
  // The refused calls leave the document open; it is ended here so that no unfinished job stays on
  // the shared server.
  printer.abort();
}

class PdfFilePrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("zel-pdf-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  // As a member it is set before SetUp and lasts through the test body, so a new Printer finds no
  // queues and the added device gets index 0.
  testcups::ServerSetting nobody_{testcups::silentSocket()};
  std::filesystem::path dir_;
};

TEST_F(PdfFilePrinting, WritesTheDocumentWhenItEnds) {
  Printer printer;
  ASSERT_EQ(printer.count(), 0);
  printer.addDevice(std::make_unique<PdfFilePrinter>(path("out.pdf")));
  ASSERT_EQ(printer.printerIndex(), 0);
  // 600 dpi both ways here, so A4's length is 297 / 25.4 * 600 = 7016 dots.
  EXPECT_EQ(printer.paperSize(), (Size{4961, 7016}));
  EXPECT_EQ(printer.printingOffset(), (Point{0, 0}));
  printPages(printer, 2);
  EXPECT_EQ(printer.outputFile(), path("out.pdf"));
  EXPECT_EQ(printer.jobId(), 0);
  EXPECT_NE(pdfInfo(path("out.pdf")).find("Pages:           2"), std::string::npos);
  EXPECT_NE(pdfText(path("out.pdf")).find("Page 2"), std::string::npos);
}

TEST_F(PdfFilePrinting, AnAbortedDocumentLeavesNoFile) {
  Printer printer;
  printer.addDevice(std::make_unique<PdfFilePrinter>(path("gone.pdf")));
  printer.beginDoc();
  printer.newPage();
  printer.abort();
  // An empty folder also rules out a partial file left under another name.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(PdfFilePrinting, AFolderThatCannotBeWrittenIsAPrintError) {
  Printer printer;
  printer.addDevice(std::make_unique<PdfFilePrinter>(path("missing/out.pdf")));
  // SetUp does not create "missing", and the failure has to show at the start, before any page is
  // drawn.
  EXPECT_THROW(printer.beginDoc(), PrintError);
  EXPECT_FALSE(printer.printing());
}

}  // namespace
}  // namespace zp
