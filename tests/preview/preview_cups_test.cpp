// The preview printing through a private CUPS server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/print/cups_queue.h"
#include "platform/print/printer.h"
#include "rptframe/preview/print_preview.h"
#include "tests/platform_print/print_fixture.h"

namespace rpt {
namespace {

using printtest::CupsSuite;

// Joins a real printer object and a preview to the suite's CUPS server. ShowMessage is replaced by
// an empty function, so messages raised by the preview are dropped here.
class PreviewPrinting : public CupsSuite {
 protected:
  PreviewPrinting() {
    preview.setPrinter(&printer);
    preview.ShowMessage = [](std::string_view) {};
    preview.setBounds(0, 0, 400, 300);
  }
  // BeginDoc already opens page 1, so NewPage is called from the second page on; calling it for
  // the first as well would give one page too many.
  void record(int n) {
    preview.BeginDoc();
    for (int k = 1; k <= n; ++k) {
      if (k > 1) preview.NewPage();
      zp::Canvas& canvas = preview.GetCanvas();
      canvas.setFont(zp::Font("SimSun", -24));
      canvas.textOut(100, 100, "Ledger page " + std::to_string(k));
    }
    preview.EndDoc();
  }
  zp::JobState finalState(int job) {
    zp::JobState state = zp::JobState::Unknown;
    // The lambda stores each state it polls, so the last one seen is returned even when the wait
    // runs out and the expectation fails.
    EXPECT_TRUE(testcups::waitUntil([&] { return zp::jobFinished(state = zp::cupsJobState(job)); }));
    return state;
  }

  // Declared before the preview, which is given its address: the printer is built first and
  // destroyed last.
  zp::Printer printer;
  TPrintPreview preview{nullptr};
};

TEST_F(PreviewPrinting, ThreePagesPrintAsAThreePagePdf) {
  record(3);
  std::vector<std::string> events;
  preview.OnBeforePrint = [&](TPrintPreview&) { events.push_back("before"); };
  preview.OnAfterPrint = [&](TPrintPreview&) { events.push_back("after"); };
  preview.OnPrintProgress = [&](TPrintPreview&, int page, int percent, bool&) {
    events.push_back(std::to_string(page) + ":" + std::to_string(percent));
  };
  preview.SetPrintJobTitle("ledger");
  preview.Print();
  // Progress comes twice for a page, before and after it, with the percentage cut to a whole
  // number: page 2 of 3 starts at 1*100/3 = 33 and ends at 2*100/3 = 66.
  EXPECT_EQ(events, (std::vector<std::string>{"before", "1:0", "1:33", "2:33", "2:66", "3:66", "3:100", "after"}));
  // The job title is set on the printer for the job only and is empty again afterwards.
  EXPECT_EQ(printer.title(), "");
  EXPECT_EQ(printer.settings().paperCode, 9);
  EXPECT_EQ(finalState(printer.jobId()), zp::JobState::Completed);
  std::string out = server().output("ledger");
  EXPECT_NE(printtest::pdfInfo(out).find("Pages:           3"), std::string::npos);
  std::string text = printtest::pdfText(out);
  for (const char* page : {"Ledger page 1", "Ledger page 2", "Ledger page 3"})
    EXPECT_NE(text.find(page), std::string::npos) << text;
}

TEST_F(PreviewPrinting, AnAbortOnPageThreeCancelsTheJob) {
  record(4);
  std::vector<int> asked;
  int aborts = 0, afters = 0;
  preview.OnPrintProgress = [&](TPrintPreview&, int page, int, bool& abort) {
    asked.push_back(page);
    // Assigned on each call, so it's true from the first report of page 3. That report comes
    // before drawing, which is why 3 appears once in the list and pages 1 and 2 twice.
    abort = page == 3;
  };
  preview.OnAbort = [&](TPrintPreview&) { ++aborts; };
  preview.OnAfterPrint = [&](TPrintPreview&) { ++afters; };
  preview.Print();
  EXPECT_EQ(asked, (std::vector<int>{1, 1, 2, 2, 3}));  // stopped before page 3 was drawn
  EXPECT_EQ(aborts, 1);
  EXPECT_EQ(afters, 0);
  EXPECT_TRUE(preview.Aborted());
  EXPECT_EQ(finalState(printer.jobId()), zp::JobState::Canceled);
}

TEST_F(PreviewPrinting, PrinterResolutionSizesThePage) {
  preview.SetUsePrinterRes(true);
  // The two resolutions differ, so swapped axes would show: 210 mm / 25.4 * 600 = 4961 across and
  // 297 / 25.4 * 300 = 3508 down. At the screen's 96 dpi the width is 794.
  EXPECT_EQ(preview.HorzRes(), 600);
  EXPECT_EQ(preview.VertRes(), 300);
  EXPECT_EQ(preview.PageWidthPixels(), 4961);
  EXPECT_EQ(preview.PageHeightPixels(), 3508);
  preview.SetUsePrinterRes(false);
  EXPECT_EQ(preview.PageWidthPixels(), 794);
}

TEST_F(PreviewPrinting, PaperCodesComeFromThePrintersOwnList) {
  EXPECT_EQ(preview.PaperCode(2100, 2970), 9);
  // 241 x 140 mm is a size of this printer's own, numbered from kFirstPrinterPaperCode; 256 is the
  // answer when no paper fits.
  EXPECT_EQ(preview.PaperCode(2410, 1400), zp::kFirstPrinterPaperCode);
  EXPECT_EQ(preview.PaperCode(1480, 2100), 256);  // A5 is standard, but this printer has none
  preview.SetPaperWidth(2410);
  preview.SetPaperHeight(1400);
  // The new size reaches the printer's settings with this call.
  preview.UpdatePrinterParameters();
  EXPECT_EQ(printer.settings().paperCode, zp::kFirstPrinterPaperCode);
}

TEST_F(PreviewPrinting, ANewDefaultPrinterResetsThePage) {
  preview.SetUsePrinterRes(true);
  ASSERT_EQ(preview.PageWidthPixels(), 4961);
  // Nothing has changed yet, so this must be false; otherwise the true after lpadmin would prove
  // nothing.
  EXPECT_FALSE(preview.CheckPrinterSettings());
  ASSERT_EQ(std::system("lpadmin -d plain >/dev/null 2>&1"), 0);
  EXPECT_TRUE(preview.CheckPrinterSettings());
  EXPECT_EQ(printer.selected().name(), "plain");
  EXPECT_EQ(preview.HorzRes(), 300);  // a raw queue names no resolution
  // 210 mm / 25.4 * 300 = 2480, so the width was worked out again for the new queue.
  EXPECT_EQ(preview.PageWidthPixels(), 2480);
  ASSERT_EQ(std::system("lpadmin -d ledger >/dev/null 2>&1"), 0);
  EXPECT_TRUE(preview.CheckPrinterSettings());
}

}  // namespace
}  // namespace rpt
