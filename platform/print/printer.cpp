/*
 * Keeps the list of printers, the index of the selected one and the document being printed. Queues
 * fill the front of devices_ and added devices follow them; refresh() rebuilds only the front.
 * Drawing on canvas_ is recorded in page_, closePage() adds that recording to document_, which
 * writes through sink_, and openPage() clears it for the next page. A document runs from
 * beginDoc() through newPage() calls to endDoc() or abort(). While printing_ is set, choosing a
 * printer or changing the settings throws, which keeps the geometry from sheet() the same when a
 * page opens and closes.
 */
#include "platform/print/printer.h"

#include <cmath>
#include <stdexcept>

#include "platform/print/cups_queue.h"
#include "platform/print/paper_table.h"
#include "platform/print/pdf_document.h"
#include "platform/print/print_error.h"

namespace zp {

namespace {

constexpr int kTenthsPerInch = 254;

// For example, 2100 tenths at 600 dpi is 4960.6 dots, rounded to 4961.
int dotsOf(int tenths, int dpi) { return int(std::lround(double(tenths) * dpi / kTenthsPerInch)); }

}  // namespace

Printer::Printer() : canvas_(std::make_unique<Canvas>(page_)) { refresh(); }

Printer::~Printer() {
  if (printing_) abort();
}

bool Printer::refresh() {
  // Names are kept across the rebuild because a changed queue list can shift the indexes.
  std::string selectedName = index_ >= 0 ? devices_[size_t(index_)]->name() : std::string();
  std::string oldDefault = defaultIndex() >= 0 ? devices_[size_t(defaultIndex())]->name() : std::string();

  std::vector<std::unique_ptr<PrintDevice>> devices;
  serverDefault_ = -1;
  for (const QueueEntry& queue : cupsQueues()) {
    if (queue.isDefault) serverDefault_ = int(devices.size());
    devices.push_back(std::make_unique<CupsQueue>(queue.name));
  }
  int queues = int(devices.size());
  // Devices past the old queues move behind the new ones: with two queues and a file printer at
  // index 2, finding three queues puts it at index 3.
  for (size_t i = size_t(queueCount_); i < devices_.size(); ++i) devices.push_back(std::move(devices_[i]));
  devices_ = std::move(devices);
  queueCount_ = queues;

  index_ = -1;
  // Skipped while the selection follows the default, so that it moves along when the server's
  // default changes.
  for (int i = 0; i < count() && !selectedName.empty() && !followsDefault_; ++i) {
    if (devices_[size_t(i)]->name() == selectedName) index_ = i;
  }
  if (index_ < 0) index_ = defaultIndex();
  std::string newDefault = defaultIndex() >= 0 ? devices_[size_t(defaultIndex())]->name() : std::string();
  return newDefault != oldDefault;
}

PrintDevice& Printer::device(int index) const {
  if (index < 0 || index >= count()) throw std::out_of_range("no printer " + std::to_string(index));
  return *devices_[size_t(index)];
}

std::vector<std::string> Printer::names() const {
  std::vector<std::string> names;
  for (const auto& device : devices_) names.push_back(device->name());
  return names;
}

int Printer::defaultIndex() const {
  if (serverDefault_ >= 0) return serverDefault_;
  return devices_.empty() ? -1 : 0;
}

int Printer::printerIndex() const { return index_; }

// Choosing the default's own index is not the same as -1: the index pins that printer by name for
// later refreshes, while -1 keeps following the default.
void Printer::setPrinterIndex(int index) {
  requireIdle("choose another printer");
  if (index == -1) {
    index_ = defaultIndex();
    followsDefault_ = true;
    return;
  }
  device(index);  // checks the index
  index_ = index;
  followsDefault_ = false;
}

PrintDevice& Printer::selected() const {
  if (index_ < 0) throw std::logic_error("no printer is installed");
  return *devices_[size_t(index_)];
}

// The first device of an empty list becomes the selection at once. The index returned holds until
// a refresh() finds a different number of queues.
int Printer::addDevice(std::unique_ptr<PrintDevice> device) {
  devices_.push_back(std::move(device));
  if (index_ < 0) index_ = defaultIndex();
  return count() - 1;
}

void Printer::requireIdle(const char* what) const {
  if (printing_) throw PrintError(std::string("cannot ") + what + " while printing");
}

void Printer::setSettings(const DeviceSettings& settings) {
  requireIdle("change the printer settings");
  settings_ = settings;
}

void Printer::setOrientation(PrinterOrientation orientation) {
  requireIdle("change the orientation");
  settings_.orientation = orientation;
}

// Without a printer the screen's resolution is used, so the scratch page can still be measured.
int Printer::dpiX() const { return index_ < 0 ? screenPixelsPerInch : selected().capabilities().dpiX; }
int Printer::dpiY() const { return index_ < 0 ? screenPixelsPerInch : selected().capabilities().dpiY; }

// The pointer leads into the selected device's capabilities. It is null for the custom size and
// for a code the printer does not list.
const PaperInfo* Printer::selectedPaper() const {
  if (index_ < 0 || settings_.paperCode == kCustomPaperCode) return nullptr;
  for (const PaperInfo& paper : selected().capabilities().papers) {
    if (paper.code == settings_.paperCode) return &paper;
  }
  return nullptr;
}

// Looks in the printer's list first, which alone brings margins, then in the standard table, and
// last takes the size in the settings. In the last two cases the margins stay 0.
PaperInfo Printer::paperOfSettings() const {
  PaperInfo paper;
  if (const PaperInfo* listed = selectedPaper()) {
    paper = *listed;
  } else if (const StandardPaper* standard = standardPaper(settings_.paperCode);
             standard && settings_.paperCode != kCustomPaperCode) {
    paper.width = standard->width;
    paper.length = standard->length;
  } else {
    paper.width = settings_.paperWidth;
    paper.length = settings_.paperLength;
  }
  return paper;
}

Printer::Sheet Printer::sheet() const {
  PaperInfo paper = paperOfSettings();
  int width = paper.width, length = paper.length;
  int left = paper.marginLeft, top = paper.marginTop, right = paper.marginRight, bottom = paper.marginBottom;
  if (settings_.orientation == PrinterOrientation::Landscape) {
    // Turning the sheet swaps its sides and its margins: A4 becomes 2970 x 2100, and the portrait
    // top margin becomes the left one. The dpi values stay with their axes.
    std::swap(width, length);
    std::swap(left, top);
    std::swap(right, bottom);
  }
  int dx = dpiX(), dy = dpiY();
  Sheet sheet;
  sheet.paperTenths = {width, length};
  sheet.paperDots = {dotsOf(width, dx), dotsOf(length, dy)};
  // Right and bottom are measured back from the far edge: at 600 dpi an A4 width of 4961 dots with
  // a right margin of 42 tenths (99 dots) ends at 4862.
  sheet.printable = {dotsOf(left, dx), dotsOf(top, dy), sheet.paperDots.cx - dotsOf(right, dx),
                     sheet.paperDots.cy - dotsOf(bottom, dy)};
  return sheet;
}

Size Printer::paperSize() const { return sheet().paperDots; }
int Printer::pageWidth() const { return sheet().printable.width(); }
int Printer::pageHeight() const { return sheet().printable.height(); }
Point Printer::printingOffset() const {
  Rect printable = sheet().printable;
  return {printable.left, printable.top};
}

void Printer::beginDoc() {
  requireIdle("start a document");
  PrintDevice& target = selected();
  DocumentOptions options;
  options.title = title_;
  options.paper = selectedPaper();
  PaperInfo paper = paperOfSettings();
  options.paperWidth = paper.width;
  options.paperLength = paper.length;
  options.landscape = settings_.orientation == PrinterOrientation::Landscape;
  // printing_ is set only after the device has opened the document, so a refusal here leaves the
  // printer idle. The job number and file name are stored now because endDoc() drops the sink.
  sink_ = target.openDocument(options);
  document_ = std::make_unique<PdfDocument>(*sink_);
  jobId_ = sink_->jobId();
  outputFile_ = sink_->fileName();
  printing_ = true;
  aborted_ = false;
  pageNumber_ = 1;
  openPage();
}

void Printer::openPage() {
  Sheet shape = sheet();
  // The canvas draws into page_, so it goes before the page is cleared and resized.
  canvas_.reset();
  page_.clear();
  page_.setFrame({shape.printable.width(), shape.printable.height()});
  canvas_ = std::make_unique<Canvas>(page_);
}

void Printer::closePage() {
  Sheet shape = sheet();
  // PDF sizes are in points, 72 to the inch: 2100 tenths make 595.3. The page is the whole sheet,
  // with the recording placed at the printable corner.
  constexpr double kPointsPerTenth = 72.0 / kTenthsPerInch;
  document_->addPage(shape.paperTenths.cx * kPointsPerTenth, shape.paperTenths.cy * kPointsPerTenth, dpiX(), dpiY(),
                     {shape.printable.left, shape.printable.top}, page_);
}

void Printer::newPage() {
  if (!printing_) throw PrintError("no document is being printed");
  closePage();
  ++pageNumber_;
  openPage();
}

void Printer::endDoc() {
  if (!printing_) throw PrintError("no document is being printed");
  // If writing the last page or finishing throws, printing_ is still set, so abort() can cancel
  // the job.
  closePage();
  document_->finish();
  document_.reset();
  sink_.reset();
  printing_ = false;
  pageNumber_ = 0;
  openPage();
}

void Printer::abort() {
  if (!printing_) return;
  // The document refers to the sink, so it is given up and destroyed first.
  if (document_) document_->abandon();
  document_.reset();
  if (sink_) sink_->cancel();
  sink_.reset();
  printing_ = false;
  aborted_ = true;
  pageNumber_ = 0;
}

Printer& processPrinter() {
  // Constructed on the first call and destroyed at program exit, where the destructor aborts an
  // open document.
  static Printer printer;
  return printer;
}

}  // namespace zp
