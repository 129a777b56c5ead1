// PdfFilePrinter: a printer that writes each document as a PDF file, for
// hosts without a print server. It has every standard paper, no unprintable
// edges, and a resolution of its own choosing.
#pragma once

#include <string>

#include "platform/print/print_device.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT PdfFilePrinter : public PrintDevice {
 public:
  static constexpr int kDefaultResolution = 600;

  explicit PdfFilePrinter(std::string path, std::string name = "PDF",
                          int dpi = kDefaultResolution);

  const std::string& name() const override { return name_; }
  std::string driver() const override { return "PDF"; }
  std::string port() const override { return path_; }
  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }
  const PrinterCapabilities& capabilities() override { return capabilities_; }
  std::vector<std::string> fonts() override { return {}; }
  // The file appears, whole, when the document is finished; a cancelled
  // document leaves no file behind.
  std::unique_ptr<DocumentSink> openDocument(const DocumentOptions& options) override;

 private:
  std::string path_;
  std::string name_;
  PrinterCapabilities capabilities_;
};

}  // namespace zp
