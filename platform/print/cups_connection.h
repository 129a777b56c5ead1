// The connection to the print server the environment names (CUPS_SERVER, the
// client configuration, or the local default). Internal to the CUPS files.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using HttpConnection = std::unique_ptr<http_t, HttpClose>;

struct ZEL_EXPORT DestsFree {
  int count = 0;
  void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using DestList = std::unique_ptr<cups_dest_t, DestsFree>;

struct ZEL_EXPORT DestInfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// Reads the server setting anew and connects; empty when nobody answers.
ZEL_EXPORT HttpConnection connectPrintServer();
// The same, or PrintError naming what failed.
ZEL_EXPORT HttpConnection requirePrintServer(const char* purpose);
// The print system's last error, as GBK text.
ZEL_EXPORT std::string lastCupsError();

}  // namespace zp
