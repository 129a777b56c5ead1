// The preview without a print server: units, margins, orientation, zoom and
// scrolling, keys, page construction and access, ranges and JPEG names.
#include "rptframe/preview/print_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/gui/form.h"
#include "platform/gui/keys.h"
#include "platform/print/paper_table.h"
#include "platform/print/pdf_file_printer.h"
#include "platform/print/printer.h"
#include "tests/support/cups_server.h"

namespace rpt {
namespace {

namespace fs = std::filesystem;

// Fixture for a preview whose printer finds no server. Messages are collected instead of shown,
// and changes counts OnChange calls from the end of the constructor on.
class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() {
    preview.setPrinter(&printer);
    preview.ShowMessage = [this](std::string_view text) { messages.emplace_back(text); };
    preview.setBounds(0, 0, 400, 300);
    preview.OnChange = [this](TPrintPreview&) { ++changes; };
  }
  // Records n pages, page k holding a text "page k".
  void record(int n) {
    preview.BeginDoc();
    for (int k = 1; k <= n; ++k) {
      if (k > 1) preview.NewPage();
      preview.GetCanvas().textOut(10, 10, "page " + std::to_string(k));
    }
    preview.EndDoc();
  }
  // A printer that writes PDF files (the server is not there).
  void installFilePrinter(const std::string& path) {
    // addDevice returns the index of the new device, which is selected at once; the printer owns
    // the device from then on.
    printer.setPrinterIndex(printer.addDevice(std::make_unique<zp::PdfFilePrinter>(path)));
  }

  // Must stay the first member: the setting has to be in force while the printer and the preview
  // are built, and it's undone only after both are gone.
  testcups::ServerSetting nobody{testcups::silentSocket()};
  zp::Printer printer;
  TPrintPreview preview{nullptr};
  std::vector<std::string> messages;
  int changes = 0;
};

TEST_F(PreviewTest, DefaultsAreA4InTenthsOfAMillimetreAt96Dpi) {
  EXPECT_EQ(preview.Units(), mmLoMetric);
  EXPECT_EQ(preview.PaperWidth(), 2100);
  EXPECT_EQ(preview.PaperHeight(), 2970);
  EXPECT_EQ(preview.MarginLeft(), 70);
  EXPECT_EQ(preview.MinMargin(), 60);
  EXPECT_EQ(preview.ZoomState(), zsZoomToFit);
  EXPECT_EQ(preview.Resulotion(), 96);
  EXPECT_FALSE(preview.UsePrinterRes());
  EXPECT_EQ(preview.Font().name(), "Arial");
  EXPECT_EQ(preview.Font().size(), 20);
  // 210 mm / 25.4 * 96 = 793.7, rounded to 794; the height of 297 mm gives 1123 in the same way.
  EXPECT_EQ(preview.PageWidthPixels(), 794);
  EXPECT_EQ(preview.PageHeightPixels(), 1123);
  // The rectangle is the sheet less its margins: 2100 - 70 = 2030 and 2970 - 70 = 2900, which
  // leaves a width of 1960.
  EXPECT_EQ(preview.GetPageRect(), (zp::Rect{70, 70, 2030, 2900}));
  EXPECT_EQ(preview.GetPageWidth(), 1960);
  // 38 * 254 / 96 = 100.5, rounded up to 101 tenths of a millimetre.
  EXPECT_EQ(preview.Pixel2Units(38), 101);
  // The control is 5 pixels wider than the sheet it shows, so its width() can't be used as the
  // paper's width.
  EXPECT_EQ(preview.Paper().PaperWidth(), preview.Paper().width() - 5);
}

TEST_F(PreviewTest, MarginsNeverGoBelowTheMinimum) {
  // A value under the minimum of 60 is raised to it, not refused; 61 is the nearest value above it
  // and stays.
  preview.SetMarginLeft(10);
  EXPECT_EQ(preview.MarginLeft(), 60);
  preview.SetMarginBottom(61);
  EXPECT_EQ(preview.MarginBottom(), 61);
}

TEST_F(PreviewTest, SwitchingUnitsConvertsThroughPixels) {
  preview.SetUnits(mmHiMetric);
  // Each size is rounded to whole pixels and then converted, so it isn't simply ten times larger.
  // 2100 becomes 794 pixels, and 794 * 2540 / 96 = 21008. The margin of 70 becomes 26 pixels and
  // then 688; the minimum of 60 becomes 23 pixels and then 609.
  EXPECT_EQ(preview.PaperWidth(), 2100 * 10 + 8);
  EXPECT_EQ(preview.MarginLeft(), 688);
  EXPECT_EQ(preview.MinMargin(), 609);
  EXPECT_EQ(preview.Font().size(), 212);  // 20 tenths of a millimetre: 8 pixels
  preview.SetUnits(mmPixel);
  EXPECT_EQ(preview.PaperWidth(), 794);
  EXPECT_EQ(preview.MarginTop(), 26);
}

TEST_F(PreviewTest, OrientationSwapsTheSheetButNotWhileRecording) {
  preview.SetOrientation(TPrinterOrientation::poLandscape);
  EXPECT_EQ(preview.PaperWidth(), 2970);
  EXPECT_EQ(preview.PaperHeight(), 2100);
  EXPECT_EQ(preview.PageWidthPixels(), 1123);
  preview.BeginDoc();
  // Ignored while a document is open, since its pages are being recorded for a landscape sheet.
  preview.SetOrientation(TPrinterOrientation::poPortrait);
  EXPECT_EQ(preview.Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(preview.PaperWidth(), 2970);
  preview.EndDoc();
  preview.BeginLoading();
  preview.SetOrientation(TPrinterOrientation::poPortrait);
  EXPECT_EQ(preview.PaperWidth(), 2970);  // a form being loaded sets sizes itself
  preview.Loaded();
}

TEST_F(PreviewTest, ZoomStatesSizeAndPlaceTheSheet) {
  zp::Panel& inner = preview.InnerPanel();
  // Fit: the panel is wider than the page, so the page fits its height, centred.
  EXPECT_FALSE(preview.HorzScrollBar().visible());
  EXPECT_FALSE(preview.VertScrollBar().visible());
  // The sheet keeps a gap of 6 pixels on each side, 12 in all.
  EXPECT_EQ(preview.Paper().height(), inner.height() - 12);
  EXPECT_EQ(preview.Paper().left(), (inner.width() - preview.Paper().width()) / 2);
  EXPECT_EQ(preview.Paper().top(), 6);
  // Width: the sheet is taller than the panel and scrolls vertically.
  preview.SetZoomState(zsZoomToWidth);
  EXPECT_FALSE(preview.HorzScrollBar().visible());
  ASSERT_TRUE(preview.VertScrollBar().visible());
  EXPECT_EQ(preview.Paper().width(), inner.width() - 12);
  EXPECT_EQ(preview.Paper().left(), 6);
  // The range is what doesn't fit: the sheet and its two gaps less the height of the panel. At the
  // far end the lower gap is in view as well.
  EXPECT_EQ(preview.VertScrollBar().max(), preview.Paper().height() - inner.height() + 12);
  preview.VertScrollBar().setPosition(40);
  EXPECT_EQ(preview.Paper().top(), 6 - 40);
  // 100 %: the page in screen pixels, both bars.
  preview.SetZoom(100);
  EXPECT_EQ(preview.ZoomState(), zsZoomOther);
  EXPECT_EQ(preview.Paper().PaperWidth(), 794);
  EXPECT_EQ(preview.Paper().PaperHeight(), 1123);
  EXPECT_TRUE(preview.HorzScrollBar().visible());
  // The bar stood at 40 before; the new zoom starts at the top again.
  EXPECT_EQ(preview.VertScrollBar().position(), 0);
  // 10 %: small enough to centre both ways; no bars remain.
  preview.SetZoom(10);
  // 794 * 10 / 100 = 79.4, cut to 79.
  EXPECT_EQ(preview.Paper().PaperWidth(), 79);
  EXPECT_FALSE(preview.HorzScrollBar().visible());
  EXPECT_FALSE(preview.VertScrollBar().visible());
  preview.setBounds(0, 0, 300, 600);
  // The page step follows the panel when the preview is resized, even while the bar is hidden.
  EXPECT_EQ(preview.HorzScrollBar().largeChange(), preview.InnerPanel().width());
}

TEST_F(PreviewTest, KeysScrollAndTurnPages) {
  record(3);
  // Large enough that both bars have a range to move in; with the default fit the keys would have
  // nothing to scroll.
  preview.SetZoom(200);
  zp::ScrollBar& h = preview.HorzScrollBar();
  zp::ScrollBar& v = preview.VertScrollBar();
  auto press = [&](zp::KeyCode key, zp::ShiftState shift = 0) { preview.keyDown(key, shift); };
  press(zp::vkRight);
  EXPECT_EQ(h.position(), 8);
  press(zp::vkEnd);
  EXPECT_EQ(h.position(), h.max());
  press(zp::vkHome);
  EXPECT_EQ(h.position(), 0);
  // Ctrl turns the small step into a page step, and below it turns End from the horizontal bar to
  // the vertical one.
  press(zp::vkDown, zp::ssCtrl);
  EXPECT_EQ(v.position(), v.largeChange());
  press(zp::vkEnd, zp::ssCtrl);
  EXPECT_EQ(v.position(), v.max());
  press(zp::vkRight, zp::ssShift);  // no entry for Shift: nothing moves
  EXPECT_EQ(h.position(), 0);
  // Recording raised OnChange too, so the count starts afresh here.
  changes = 0;
  press(zp::vkPrior);
  EXPECT_EQ(preview.CurrentPage(), 1);
  EXPECT_EQ(changes, 0);
  press(zp::vkNext, zp::ssCtrl);
  EXPECT_EQ(preview.CurrentPage(), 3);
  press(zp::vkNext);
  EXPECT_EQ(preview.CurrentPage(), 3);
  press(zp::vkPrior, zp::ssCtrl);
  EXPECT_EQ(preview.CurrentPage(), 1);
  // Only the jumps from page 1 to 3 and from 3 back to 1 count; a key pressed at the first or last
  // page raises no event.
  EXPECT_EQ(changes, 2);
}

TEST_F(PreviewTest, PagesAreRecordedOneByOne) {
  std::vector<std::string> events;
  preview.OnBeginDoc = [&](TPrintPreview&) { events.push_back("begin"); };
  preview.OnNewPage = [&](TPrintPreview&) { events.push_back("new"); };
  preview.OnEndDoc = [&](TPrintPreview&) { events.push_back("end"); };
  // Replaces the fixture's counter; the page total in the text shows when a page begins to count.
  preview.OnChange = [&](TPrintPreview& p) { events.push_back("change " + std::to_string(p.GetTotalPages())); };
  record(2);
  // The first change, with total 0, comes before OnBeginDoc: the old pages are dropped first.
  // After that the total rises only once OnNewPage has been raised for the page.
  EXPECT_EQ(events, (std::vector<std::string>{"change 0", "begin", "new", "change 1", "new", "change 2", "end"}));
  EXPECT_EQ(preview.State(), psReady);
  EXPECT_EQ(preview.CurrentPage(), 1);
  EXPECT_TRUE(preview.Paper().visible());
  ASSERT_NE(preview.GetPages(2), nullptr);
  EXPECT_EQ(preview.GetPages(2)->frame(), (zp::Size{794, 1123}));
  EXPECT_EQ(preview.GetPages(2)->ops().at(0).line.utf8, "page 2");
  // Pages count from 1, and a number outside the range gives null instead of throwing.
  // SetCurrentPage treats such a number differently: 9 becomes the last page, 2.
  EXPECT_EQ(preview.GetPages(0), nullptr);
  EXPECT_EQ(preview.GetPages(3), nullptr);
  preview.SetCurrentPage(9);
  EXPECT_EQ(preview.CurrentPage(), 2);
  // Redrawing one page.
  preview.SetState(psCreating);
  preview.CreateMetaFileCanvas()->textOut(0, 0, "again");
  preview.EndModify(0);
  EXPECT_EQ(preview.GetPages(1)->ops().at(0).line.utf8, "again");
  EXPECT_EQ(preview.State(), psReady);
}

TEST_F(PreviewTest, AbortWhileRecordingDropsEverything) {
  int aborts = 0;
  preview.OnAbort = [&](TPrintPreview&) { ++aborts; };
  preview.BeginDoc();
  preview.NewPage();
  // Abort ends the recording by itself: the state is ready and the pages are gone without a call
  // of EndDoc.
  preview.Abort();
  EXPECT_EQ(aborts, 1);
  EXPECT_EQ(preview.GetTotalPages(), 0);
  EXPECT_EQ(preview.State(), psReady);
  EXPECT_FALSE(preview.Paper().visible());
}

TEST_F(PreviewTest, NothingPrintsWithoutAnInstalledPrinter) {
  // Pages exist, so the empty directory below is due to the lack of a printer and not to an empty
  // document.
  record(2);
  fs::path dir = fs::temp_directory_path() / ("zel-preview-" + std::to_string(getpid()));
  fs::create_directories(dir);
  preview.PrintPages(1, 2, (dir / "p.jpg").string());
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

TEST_F(PreviewTest, RangesAreClampedToThePages) {
  fs::path dir = fs::temp_directory_path() / ("zel-range-" + std::to_string(getpid()));
  fs::create_directories(dir);
  installFilePrinter((dir / "out.pdf").string());
  record(5);
  struct Case {
    int first, last, printed;
  };
  // Both ends are brought into range, the first to at least 1 and the last to at most 5. 0..99
  // prints 1..5, and 1..0 becomes 1..1 and prints one page. 3..2 and 2..0 stay empty and raise
  // neither OnBeforePrint nor OnAfterPrint.
  for (const Case& c : {Case{3, 2, 0}, Case{0, 99, 5}, Case{2, 0, 0}, Case{1, 0, 1}}) {
    // A set, because progress is reported more than once for a page.
    std::set<int> pages;
    int before = 0, after = 0;
    preview.OnPrintProgress = [&](TPrintPreview&, int page, int, bool&) { pages.insert(page); };
    preview.OnBeforePrint = [&](TPrintPreview&) { ++before; };
    preview.OnAfterPrint = [&](TPrintPreview&) { ++after; };
    preview.PrintPages(c.first, c.last, "");
    EXPECT_EQ(int(pages.size()), c.printed) << c.first << ".." << c.last;
    EXPECT_EQ(after, c.printed > 0 ? 1 : 0) << c.first << ".." << c.last;
    EXPECT_EQ(before, after);
  }
  fs::remove_all(dir);
}

TEST_F(PreviewTest, JpegPicturesAreNamedByTheirPlaceInTheRange) {
  fs::path dir = fs::temp_directory_path() / ("zel-jpeg-" + std::to_string(getpid()));
  fs::create_directories(dir);
  installFilePrinter((dir / "unused.pdf").string());
  record(5);
  // With a file name the pages go to pictures. Page 2 is the first of the range and takes the
  // plain name, pages 3 and 4 get _1 and _2. The exact list below also shows that the PDF printer
  // wrote nothing.
  preview.PrintPages(2, 4, (dir / "ledger.jpg").string());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // The order in which a directory is listed is unspecified.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ledger.jpg", "ledger_1.jpg", "ledger_2.jpg"}));
  fs::remove_all(dir);
}

TEST_F(PreviewTest, PaperCodesWithoutAPrinterComeFromTheTableWithAMessage) {
  EXPECT_EQ(preview.PaperCode(2100, 2970), 9);
  EXPECT_EQ(preview.PaperCode(1480, 2100), 11);
  EXPECT_EQ(preview.PaperCode(1234, 2100), 256);
  // Each of the three calls gives the message, also those that find a code in the table.
  EXPECT_EQ(messages, (std::vector<std::string>(3, "未检测到打印机！")));
}

TEST_F(PreviewTest, AFileAbortedFromProgressLeavesNoDocument) {
  fs::path dir = fs::temp_directory_path() / ("zel-abort-" + std::to_string(getpid()));
  fs::create_directories(dir);
  installFilePrinter((dir / "out.pdf").string());
  record(4);
  int aborts = 0, afters = 0;
  // Pages 1 and 2 are already drawn when the abort comes, yet no partial PDF may stay behind.
  preview.OnPrintProgress = [&](TPrintPreview&, int page, int, bool& abort) { abort = page == 3; };
  preview.OnAbort = [&](TPrintPreview&) { ++aborts; };
  preview.OnAfterPrint = [&](TPrintPreview&) { ++afters; };
  preview.Print();
  EXPECT_EQ(aborts, 1);
  EXPECT_EQ(afters, 0);
  EXPECT_TRUE(preview.Aborted());
  EXPECT_EQ(preview.State(), psReady);
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rpt

namespace rpt {
namespace {

// A host places the preview on its form at construction, as every control is placed.
TEST(PreviewOnAForm, CanBeCreatedOnAParentAndFillsIt) {
  testcups::ServerSetting nobody{testcups::silentSocket()};
  zp::Form form;
  form.setBounds(0, 0, 640, 480);
  auto* preview = new TPrintPreview(&form);
  // The preview was given no bounds, so these come from the parent. No printer is set here either,
  // and recording works without one.
  EXPECT_EQ(preview->boundsRect(), form.clientRect());
  EXPECT_GT(preview->HorzScrollBar().width(), 0);
  preview->BeginDoc();
  preview->GetCanvas().textOut(10, 10, "page 1");
  preview->EndDoc();
  EXPECT_EQ(preview->GetTotalPages(), 1);
}

}  // namespace
}  // namespace rpt
