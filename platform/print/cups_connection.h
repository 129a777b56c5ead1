// The connection to the print server the environment names (CUPS_SERVER, the
// client configuration, or the local default). Internal to the CUPS files.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

namespace zp {

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using HttpConnection = std::unique_ptr<http_t, HttpClose>;

struct DestsFree {
  int count = 0;
  void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using DestList = std::unique_ptr<cups_dest_t, DestsFree>;

struct DestInfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// Reads the server setting anew and connects; empty when nobody answers.
HttpConnection connectPrintServer();
// The same, or PrintError naming what failed.
HttpConnection requirePrintServer(const char* purpose);
// The print system's last error, as GBK text.
std::string lastCupsError();

}  // namespace zp
