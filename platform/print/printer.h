// Printer: the installed printers (the print server's queues and any PDF
// file printers the host adds), the one selected with its device settings
// (paper, orientation), and the document being printed, page by page, on a
// canvas whose unit is one printer dot.
//
// The canvas of a page records what is drawn; when the page is done it goes
// into the job's PDF in vectors at the printer's resolution. The page canvas
// has its origin at the corner of the printable area, as a printer's has.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/page_recording.h"
#include "platform/print/print_device.h"
#include "platform/sys/export.h"

namespace zp {

class PdfDocument;

enum class PrinterOrientation : uint8_t { Portrait = 1, Landscape = 2 };

// The device settings of the selected printer, as the classic desktop keeps them.
struct ZEL_EXPORT DeviceSettings {
  int paperCode = 9;       // a code of the printer's papers, or 256 for paperWidth x paperLength
  int paperWidth = 2100;   // tenths of a millimetre, portrait
  int paperLength = 2970;
  PrinterOrientation orientation = PrinterOrientation::Portrait;
};

class ZEL_EXPORT Printer {
 public:
  // Lists the print server's queues.
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Reads the queues anew (file printers stay). A printer chosen by index
  // stays chosen (by name) while it is there; otherwise the default is
  // selected. True when the default printer is another one than before.
  bool refresh();

  int count() const { return int(devices_.size()); }
  PrintDevice& device(int index) const;
  std::vector<std::string> names() const;
  // The default printer's index: the server's default queue, else the first
  // printer; -1 when there is none.
  int defaultIndex() const;
  // The selected printer, -1 when there is none.
  int printerIndex() const;
  // -1 selects the default. An index outside the list throws std::out_of_range;
  // PrintError while printing. The device settings stay as they are.
  void setPrinterIndex(int index);
  PrintDevice& selected() const;  // std::logic_error when there is no printer
  // Adds a printer (a PdfFilePrinter) at the end of the list; answers its index.
  int addDevice(std::unique_ptr<PrintDevice> device);

  // --- device settings of the selected printer ---------------------------------------
  const DeviceSettings& settings() const { return settings_; }
  // Throws PrintError while printing.
  void setSettings(const DeviceSettings& settings);
  PrinterOrientation orientation() const { return settings_.orientation; }
  void setOrientation(PrinterOrientation orientation);

  // --- geometry at the settings, in printer dots ---------------------------------------
  int dpiX() const;
  int dpiY() const;
  Size paperSize() const;      // the whole sheet, oriented
  int pageWidth() const;       // the printable area
  int pageHeight() const;
  Point printingOffset() const;  // the printable area's corner on the sheet

  // --- a document --------------------------------------------------------------------
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  bool printing() const { return printing_; }
  bool aborted() const { return aborted_; }
  int pageNumber() const { return pageNumber_; }
  // Starts a document on the selected printer; throws PrintError.
  void beginDoc();
  void newPage();
  void endDoc();
  // Abandons the document: nothing of it is printed.
  void abort();
  // The page being printed; outside a document a scratch page.
  Canvas& canvas() { return *canvas_; }
  // The job of the last document: the queue's job number, or the file written.
  int jobId() const { return jobId_; }
  const std::string& outputFile() const { return outputFile_; }

 private:
  struct ZEL_EXPORT Sheet {
    Size paperTenths;  // oriented, tenths of a millimetre
    Size paperDots;
    Rect printable;  // in dots on the sheet
  };
  Sheet sheet() const;
  const PaperInfo* selectedPaper() const;
  PaperInfo paperOfSettings() const;  // portrait, with its margins
  void requireIdle(const char* what) const;
  void openPage();
  void closePage();

  std::vector<std::unique_ptr<PrintDevice>> devices_;
  int queueCount_ = 0;    // the first queueCount_ devices are the server's queues
  int serverDefault_ = -1;
  int index_ = -1;
  bool followsDefault_ = true;  // nothing chosen: the selection is whatever the default is
  DeviceSettings settings_;
  std::string title_;
  bool printing_ = false;
  bool aborted_ = false;
  int pageNumber_ = 0;
  int jobId_ = 0;
  std::string outputFile_;
  PageRecording page_;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<DocumentSink> sink_;
  std::unique_ptr<PdfDocument> document_;
};

// The process's printer, made on first use.
ZEL_EXPORT Printer& processPrinter();

}  // namespace zp
