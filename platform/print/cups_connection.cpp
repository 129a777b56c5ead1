#include "platform/print/cups_connection.h"

#include "platform/print/print_error.h"
#include "platform/sys/gbk.h"

namespace zp {

namespace {
constexpr int kConnectTimeoutMs = 10000;
}

HttpConnection connectPrintServer() {
  // The library keeps the server name of its first use; forget it so a
  // changed setting (another CUPS_SERVER) is seen.
  cupsSetServer(nullptr);
  return HttpConnection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                     1, kConnectTimeoutMs, nullptr));
}

HttpConnection requirePrintServer(const char* purpose) {
  HttpConnection http = connectPrintServer();
  if (!http) {
    throw PrintError(std::string(purpose) + ": the print server " + cupsServer() +
                     " does not answer");
  }
  return http;
}

std::string lastCupsError() { return utf8ToGbk(cupsLastErrorString()); }

}  // namespace zp
