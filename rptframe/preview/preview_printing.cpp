// TPrintPreview: printing a range of pages, saving them as JPEG pictures,
// and giving the printer the paper and orientation of the pages.
#include <algorithm>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/gui/jpeg.h"
#include "platform/print/paper_table.h"
#include "platform/print/print_error.h"
#include "platform/print/printer.h"
#include "rptframe/layout/units.h"
#include "rptframe/preview/print_preview.h"

namespace rpt {

namespace {

constexpr int kMaxPrinterIndex = 255;
constexpr size_t kMaxPaperEntries = 256;

// The picture of page i of a range saved under `name`: the name itself for
// the first page, then the name less its last four characters (its ".jpg")
// with "_" and the page's place in the range.
std::string jpegNameOf(const std::string& name, int place) {
  if (place == 0) return name;
  return name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + "_" + std::to_string(place) + ".jpg";
}

}  // namespace

void TPrintPreview::PrintPages(int firstPage, int lastPage, const std::string& fileName) {
  int total = GetTotalPages();
  if (firstPage < 1) firstPage = 1;
  if (firstPage > total) firstPage = total;
  if (lastPage < 1) lastPage = 1;
  if (lastPage > total) lastPage = total;
  // Without pages both ends are 0: there is nothing to print.
  if (state_ != psReady || total == 0 || lastPage < firstPage || printer().count() == 0) return;
  if (!fileName.empty()) {
    saveJpegPages(firstPage, lastPage, fileName);
  } else {
    printRange(firstPage, lastPage);
  }
}

void TPrintPreview::saveJpegPages(int first, int last, const std::string& fileName) {
  zp::Bitmap bitmap(pageWidthPx_, pageHeightPx_, zp::clWhite);
  zp::Canvas canvas(bitmap);
  zp::Rect area{1, 1, pageWidthPx_ + 1, pageHeightPx_ + 1};
  for (int i = first; i <= last; ++i) {
    canvas.setBrush({zp::clWhite, zp::BrushStyle::Solid});
    canvas.fillRect(area);
    pages_[size_t(i - 1)]->play(canvas, area);
    zp::JpegImage picture;
    picture.assign(bitmap);
    picture.saveToFile(jpegNameOf(fileName, i - first));
  }
}

void TPrintPreview::printRange(int first, int last) {
  zp::Printer& device = printer();
  aborted_ = false;
  int printed = 0;
  int count = last - first + 1;
  state_ = psPrinting;
  bool abortRun = false;
  auto progress = [&](int page) {
    bool stop = false;
    if (OnPrintProgress) OnPrintProgress(*this, page, printed * 100 / count, stop);
    if (device.aborted() || stop) throw EAbortPrint();
  };
  try {
    fire(OnBeforePrint);
    UpdatePrinterParameters();
    zp::Point offset = device.printingOffset();
    zp::Rect target{-offset.x, -offset.y, device.pageWidth() + offset.x, device.pageHeight() + offset.y};
    device.setTitle(printJobTitle_);
    device.beginDoc();
    for (int i = first; i <= last; ++i) {
      progress(i);
      pages_[size_t(i - 1)]->play(device.canvas(), target);
      ++printed;
      zp::application().processMessages();
      progress(i);
      if (i != last) device.newPage();
    }
  } catch (...) {
    abortRun = true;  // an error or a stop: the run ends as aborted
  }
  if (!abortRun) {
    fire(OnAfterPrint);
    try {
      device.endDoc();
    } catch (const zp::PrintError&) {
      abortRun = true;  // the document never reached the printer
    }
  }
  if (abortRun) {
    aborted_ = true;
    device.abort();
    fire(OnAbort);
  }
  device.setTitle("");
  state_ = psReady;
}

void TPrintPreview::UpdatePrinterParameters() {
  zp::Printer& device = printer();
  if (device.count() == 0) return;
  int index = device.printerIndex();
  if (index < 0 || index >= device.count() || index > kMaxPrinterIndex) device.setPrinterIndex(-1);
  int width = paperWidth_, length = paperHeight_;
  if (units_ != mmLoMetric) {
    width = ConvertUnits(paperWidth_, hres_, units_, mmLoMetric);
    length = ConvertUnits(paperHeight_, vres_, units_, mmLoMetric);
  }
  bool landscape = orientation_ == TPrinterOrientation::poLandscape;
  if (landscape) std::swap(width, length);
  zp::DeviceSettings settings = device.settings();
  settings.paperCode = PaperCode(width, length);
  if (settings.paperCode == zp::kCustomPaperCode) {
    settings.paperWidth = width;
    settings.paperLength = length;
  }
  settings.orientation = landscape ? zp::PrinterOrientation::Landscape : zp::PrinterOrientation::Portrait;
  device.setSettings(settings);
}

int TPrintPreview::PaperCode(int width, int length) {
  zp::Printer& device = printer();
  zp::PrintDevice* selected = nullptr;
  try {
    selected = &device.selected();
    (void)selected->driver();
    (void)selected->port();  // a queue the server no longer answers for fails here
  } catch (const std::exception&) {
    if (ShowMessage) ShowMessage("未检测到打印机！");
    return zp::standardPaperCode(width, length);
  }
  const std::vector<zp::PaperInfo>* papers = nullptr;
  try {
    papers = &selected->capabilities().papers;
  } catch (const zp::PrintError&) {
    throw EPrinterQuery("打印设备机检测错误！");
  }
  size_t entries = std::min(papers->size(), kMaxPaperEntries);
  if (entries == 0) return zp::standardPaperCode(width, length);
  for (size_t i = 0; i < entries; ++i) {
    const zp::PaperInfo& paper = (*papers)[i];
    if (paper.width == width && paper.length == length) return paper.code;
  }
  return zp::kCustomPaperCode;
}

}  // namespace rpt
