// What the printer tests share: the private CUPS server with a ledger queue
// (our test PPD, the default) and a raw queue, started once for the suite,
// and the PDF tools that read back what was printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/support/cups_server.h"

namespace printtest {

inline std::string ledgerPpd() { return ZEL_SOURCE_DIR "/tests/platform_print/fixtures/ledger.ppd"; }

class CupsSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<testcups::CupsServer>(std::vector<testcups::QueueSpec>{
        {"plain", "", false}, {"ledger", ledgerPpd(), true}});
  }
  static void TearDownTestSuite() { server_.reset(); }
  static testcups::CupsServer& server() { return *server_; }

 private:
  static inline std::unique_ptr<testcups::CupsServer> server_;
};

// The standard output of a command (poppler's pdfinfo and pdftotext).
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}
inline std::string pdfInfo(const std::string& path) { return commandOutput("pdfinfo '" + path + "' 2>&1"); }
inline std::string pdfText(const std::string& path) { return commandOutput("pdftotext -layout '" + path + "' - 2>&1"); }

}  // namespace printtest
