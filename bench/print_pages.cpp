// Printing rendered pages: the example ledger page (a table of cells,
// texts, lines and a picture) recorded by the print preview through the
// modification panel, and 100 such pages printed to a PDF file. Goal: under
// 10 ms per page, recording and printing together.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/print/pdf_file_printer.h"
#include "platform/print/printer.h"
#include "rptframe/layout/modi_panel.h"
#include "rptframe/layout/page_data.h"
#include "rptframe/preview/print_preview.h"

namespace {

using namespace rpt;

constexpr int kPages = 100;

// Binary mode keeps the picture's bytes unchanged. A file that can't be opened yields an empty
// string and raises no error.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The example page with its picture, read once.
struct ExamplePage {
  ExamplePage() {
    // The reader gets four elements: the page's lines at index 2 and its picture at index 3, with
    // the first two left null.
    zp::AnyArray data(4, zp::Variant::null());
    auto bytes = [](const std::string& s) { return zp::Variant::bytes(zp::ByteArray(s.begin(), s.end())); };
    data[2] = bytes(fileBytes(ZEL_SOURCE_DIR "/examples/pages/ledger.page"));
    data[3] = bytes(fileBytes(ZEL_SOURCE_DIR "/examples/formats/logo.jpg"));
    zp::Font font("宋体", 0);
    font.setSize(9);
    // The slots are sized before the read, which gets the vector to put pictures in. They are kept
    // beside the page and live as long as it does.
    slots.resize(kMaxPagePictures);
    PreviewPageDataRead(data, 0, font, page, slots);
  }
  TRModiDataRec page;
  std::vector<std::unique_ptr<ImageHolder>> slots;
};

const TRModiDataRec& examplePage() {
  static ExamplePage example;
  return example.page;
}

// Records the same page the given number of times as one document. The panel is local, but the
// page data it points to is static and outlives it.
void recordPages(TPrintPreview& preview, int pages) {
  TRmodiPanel panel(nullptr);
  panel.setBounds(0, 0, preview.PageWidthPixels(), preview.PageHeightPixels());
  panel.setColor(zp::clWhite);
  panel.setBevelOuter(zp::PanelBevel::None);
  // ModiData is a pointer to non-const data. The cast is valid since the object itself isn't
  // const, but every recording shares this page, so a change made through the panel would show in
  // all later ones.
  panel.ModiData = const_cast<TRModiDataRec*>(&examplePage());
  preview.BeginDoc();
  for (int i = 0; i < pages; ++i) {
    // NewPage is called only between pages: 100 pages take 99 calls, as the first is painted right
    // after BeginDoc.
    if (i > 0) preview.NewPage();
    panel.paintTo(preview.GetCanvas(), {0, 0});
  }
  preview.EndDoc();
}

// The process id keeps two runs at the same time from writing to one file. Within a run both PDF
// benchmarks use this path, one after the other, and each removes the file when done.
std::string pdfPath() {
  return (std::filesystem::temp_directory_path() / ("zel-bench-" + std::to_string(getpid()) + ".pdf")).string();
}

// Time per page: the counter is seconds per page.
void perPage(benchmark::State& state) {
  // The rate is pages times passes over time, and kInvert turns it round: a pass of 500 ms over
  // 100 pages shows as 0.005 seconds.
  state.counters["per_page"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void BM_RecordPages(benchmark::State& state) {
  // Declared before the preview, which keeps a pointer to it, so the printer is destroyed last.
  // The other benchmarks keep this order too.
  zp::Printer printer;
  TPrintPreview preview(nullptr);
  preview.setPrinter(&printer);
  for (auto _ : state) recordPages(preview, kPages);
  perPage(state);
}
BENCHMARK(BM_RecordPages)->Unit(benchmark::kMillisecond);

void BM_PrintPagesToPdf(benchmark::State& state) {
  zp::Printer printer;
  std::string path = pdfPath();
  // The printer takes ownership of the PDF device, and the index addDevice returns selects it.
  printer.setPrinterIndex(printer.addDevice(std::make_unique<zp::PdfFilePrinter>(path)));
  TPrintPreview preview(nullptr);
  preview.setPrinter(&printer);
  preview.ShowMessage = nullptr;
  // Recorded once before the loop, so only printing is timed; each pass prints the same recording
  // to the same path.
  recordPages(preview, kPages);
  for (auto _ : state) preview.Print();
  perPage(state);
  std::filesystem::remove(path);
}
BENCHMARK(BM_PrintPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_RecordAndPrintToPdf(benchmark::State& state) {
  zp::Printer printer;
  std::string path = pdfPath();
  printer.setPrinterIndex(printer.addDevice(std::make_unique<zp::PdfFilePrinter>(path)));
  TPrintPreview preview(nullptr);
  preview.setPrinter(&printer);
  // Both steps are timed here, so per_page is the figure to hold against the goal of 10 ms.
  for (auto _ : state) {
    recordPages(preview, kPages);
    preview.Print();
  }
  perPage(state);
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordAndPrintToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
