// The queues of the CUPS print server: the list with the default one, each
// queue's resolution and papers from its IPP attributes, its documents sent
// as PDF jobs, and the state of a job.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/print/print_device.h"
#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT QueueEntry {
  std::string name;
  bool isDefault = false;
};

// The server's queues in its order; empty when no server answers.
ZEL_EXPORT std::vector<QueueEntry> cupsQueues();

class ZEL_EXPORT CupsQueue : public PrintDevice {
 public:
  explicit CupsQueue(std::string name) : name_(std::move(name)) {}

  const std::string& name() const override { return name_; }
  std::string driver() const override { return "CUPS"; }
  std::string port() const override;  // the queue's device URI
  const PrinterCapabilities& capabilities() override;
  std::vector<std::string> fonts() override;  // from the queue's PPD (ppd_fonts.cpp)
  std::unique_ptr<DocumentSink> openDocument(const DocumentOptions& options) override;

 private:
  std::string name_;
  std::optional<PrinterCapabilities> capabilities_;
};

// IPP job states, with their protocol numbers.
enum class JobState {
  Unknown = 0,
  Pending = 3,
  Held = 4,
  Processing = 5,
  Stopped = 6,
  Canceled = 7,
  Aborted = 8,
  Completed = 9,
};
// Throws PrintError when the server does not answer.
ZEL_EXPORT JobState cupsJobState(int jobId);
ZEL_EXPORT bool jobFinished(JobState state);

// The fonts named in the PPD of a queue (ppd_fonts.cpp).
ZEL_EXPORT std::vector<std::string> ppdFonts(const std::string& queue);

}  // namespace zp
