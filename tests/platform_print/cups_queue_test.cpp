/*
 * Reads printers from CUPS at two levels, the queue functions and the Printer built over them, and
 * checks that both agree. The fixture tests use the suite's private server with its queues
 * "ledger" and "plain", so the expected resolution, papers and fonts are those of the ledger's
 * PPD. The last test points the client at a socket without a CUPS server instead, where listing
 * gives nothing but asking for a job fails.
 */
#include "platform/print/cups_queue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/print/print_error.h"
#include "platform/print/printer.h"
#include "tests/platform_print/print_fixture.h"

namespace zp {
namespace {

using printtest::CupsSuite;

// The result points into caps.papers, so it is valid only as long as those capabilities are.
const PaperInfo* findPaper(const PrinterCapabilities& caps, const std::string& keyword) {
  for (const PaperInfo& paper : caps.papers)
    if (paper.keyword == keyword) return &paper;
  return nullptr;
}

TEST_F(CupsSuite, ListsTheQueuesWithTheDefault) {
  std::vector<QueueEntry> queues = cupsQueues();
  ASSERT_EQ(queues.size(), 2u);
  auto ledger = std::find_if(queues.begin(), queues.end(), [](const QueueEntry& q) { return q.name == "ledger"; });
  ASSERT_NE(ledger, queues.end());
  EXPECT_TRUE(ledger->isDefault);
  Printer printer;
  EXPECT_EQ(printer.count(), 2);
  EXPECT_EQ(printer.device(printer.defaultIndex()).name(), "ledger");
  EXPECT_EQ(printer.printerIndex(), printer.defaultIndex());
}

TEST_F(CupsSuite, ReadsResolutionPapersAndMarginsFromTheQueue) {
  CupsQueue queue("ledger");
  const PrinterCapabilities& caps = queue.capabilities();
  EXPECT_EQ(caps.dpiX, 600);
  EXPECT_EQ(caps.dpiY, 300);
  ASSERT_EQ(caps.papers.size(), 3u);
  // Standard papers get their standard codes and nominal sizes, not the
  // driver's sizes in points; a paper of the printer's own gets 257.
  const PaperInfo* a4 = findPaper(caps, "iso_a4_210x297mm");
  ASSERT_NE(a4, nullptr);
  EXPECT_EQ(a4->code, 9);
  EXPECT_EQ(a4->name, "A4");
  EXPECT_EQ(a4->width, 2100);
  EXPECT_EQ(a4->length, 2970);
  // Lengths are in tenths of a millimetre: 12 points are 12 / 72 * 254 = 42.3, kept as 42.
  EXPECT_EQ(a4->marginLeft, 42);  // 12 points
  const PaperInfo* letter = findPaper(caps, "na_letter_8.5x11in");
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->code, 1);
  EXPECT_EQ(letter->width, 2159);
  EXPECT_EQ(letter->length, 2794);
  auto voucher = std::find_if(caps.papers.begin(), caps.papers.end(), [](const PaperInfo& p) { return p.code > 256; });
  ASSERT_NE(voucher, caps.papers.end());
  EXPECT_EQ(voucher->code, kFirstPrinterPaperCode);
  EXPECT_EQ(voucher->width, 2410);
  EXPECT_EQ(voucher->length, 1400);
  EXPECT_EQ(queue.port(), "file://" + server().output("ledger"));
}

TEST_F(CupsSuite, PrinterFontsComeFromThePpd) {
  EXPECT_EQ(CupsQueue("ledger").fonts(), (std::vector<std::string>{"Courier", "Helvetica"}));
  // The raw queue has no PPD, which gives an empty list and not an error.
  EXPECT_TRUE(CupsQueue("plain").fonts().empty());
}

TEST_F(CupsSuite, UnknownQueueIsAPrintError) {
  EXPECT_THROW(CupsQueue("nosuch").capabilities(), PrintError);
}

TEST(CupsWithoutServer, NoQueuesAndNoPrinters) {
  // Has to be in place before the first CUPS call of the test.
  testcups::ServerSetting nobody(testcups::silentSocket());
  EXPECT_TRUE(cupsQueues().empty());
  Printer printer;
  EXPECT_EQ(printer.count(), 0);
  EXPECT_EQ(printer.printerIndex(), -1);
  EXPECT_THROW(printer.beginDoc(), std::logic_error);
  EXPECT_THROW(cupsJobState(1), PrintError);
}

}  // namespace
}  // namespace zp
