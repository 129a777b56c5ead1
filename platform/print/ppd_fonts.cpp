// The fonts a queue's printer has built in. Only the queue's PPD names them:
// IPP has no attribute for printer fonts. The PPD interface is deprecated,
// and this file is the one place that uses it.
#include <unistd.h>

#include <cups/ppd.h>

#include "platform/print/cups_connection.h"
#include "platform/print/cups_queue.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace zp {

std::vector<std::string> ppdFonts(const std::string& queue) {
  std::vector<std::string> fonts;
  HttpConnection http = connectPrintServer();
  if (!http) return fonts;
  char path[1024] = "";  // filled with the name of a fresh temporary copy of the PPD
  time_t modified = 0;
  if (cupsGetPPD3(http.get(), queue.c_str(), &modified, path, sizeof path) != HTTP_STATUS_OK) {
    return fonts;  // a queue without a PPD names no fonts
  }
  if (ppd_file_t* ppd = ppdOpenFile(path)) {
    for (int i = 0; i < ppd->num_fonts; ++i) fonts.emplace_back(ppd->fonts[i]);
    ppdClose(ppd);
  }
  unlink(path);
  return fonts;
}

}  // namespace zp
