// PrintDevice: one installed printer as the print layer sees it — a CUPS
// queue or a PDF file — with what a report needs to know of it (resolution,
// papers with their codes and unprintable margins, fonts) and the place its
// documents go.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT PaperInfo {
  std::string name;     // as people see it: "A4"
  int code = 0;         // the standard paper code, or above 256 for the printer's own
  int width = 0;        // tenths of a millimetre, portrait
  int length = 0;
  std::string keyword;  // the print system's name of the paper ("iso_a4_210x297mm")
  // Unprintable edges in tenths of a millimetre, portrait.
  int marginLeft = 0;
  int marginTop = 0;
  int marginRight = 0;
  int marginBottom = 0;
};

struct ZEL_EXPORT PrinterCapabilities {
  int dpiX = 0;
  int dpiY = 0;
  std::vector<PaperInfo> papers;
  int defaultPaper = -1;  // index in papers, -1 when none is marked
};

// The first code given to a printer's own papers (papers no standard code fits).
constexpr int kFirstPrinterPaperCode = 257;

// Where the bytes of one document go. Every call but cancel throws
// PrintError when the destination refuses them.
class ZEL_EXPORT DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  virtual void write(std::span<const unsigned char> bytes) = 0;
  // The whole document is written: hand it over.
  virtual void finish() = 0;
  // Abandon the document; nothing of it is printed or left behind.
  virtual void cancel() noexcept = 0;
  // The print system's number of the job, 0 when there is none.
  virtual int jobId() const { return 0; }
  // The file written, empty when the document went to a queue.
  virtual std::string fileName() const { return {}; }
};

// What a document is printed on.
struct ZEL_EXPORT DocumentOptions {
  std::string title;
  const PaperInfo* paper = nullptr;  // nullptr: a custom size
  int paperWidth = 0;                // tenths of a millimetre, portrait
  int paperLength = 0;
  bool landscape = false;
};

class ZEL_EXPORT PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual const std::string& name() const = 0;
  // What the classic desktop calls the driver and the port of a printer.
  virtual std::string driver() const = 0;
  virtual std::string port() const = 0;
  // Read once and kept; throws PrintError when the printer cannot answer.
  virtual const PrinterCapabilities& capabilities() = 0;
  // The fonts the printer has built in; empty when it names none.
  virtual std::vector<std::string> fonts() = 0;
  virtual std::unique_ptr<DocumentSink> openDocument(const DocumentOptions& options) = 0;
};

}  // namespace zp
