// Format files: a report format (TFEditDataRec) written as one JSON object
// whose keys are the record's member names (docs/report-format-file.md), and
// everything the record refers to: the default font, the two picture
// streams and an image holder for every picture element and for PicImage1
// and PicImage2.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/font.h"
#include "platform/sys/variant.h"
#include "rptframe/layout/image_holder.h"
#include "rptframe/layout/report_records.h"
#include "tools/rptframe/cli.h"

namespace rpttool {

// A format and the objects it points at; it does not move, so the record's
// pointers stay valid.
struct FormatFile {
  FormatFile() = default;
  FormatFile(const FormatFile&) = delete;
  FormatFile& operator=(const FormatFile&) = delete;

  rpt::TFEditDataRec format;
  zp::Font defaultFont;
  zp::ByteArray picStream1;
  zp::ByteArray picStream2;
  rpt::PictureHolder picImage1;
  rpt::PictureHolder picImage2;
  std::vector<std::unique_ptr<rpt::PictureHolder>> picHolders;  // format.PicImages point here
};

// Reads the format file at path. Its texts are UTF-8 and become GBK, or are
// GBK already with --encoding gbk. Picture files are named relative to the
// format file. Throws UsageError naming the member for a file that cannot be
// read, is no JSON object, has a value of the wrong kind, or names a picture
// file that cannot be read or (for "image") is not a JPEG picture.
std::unique_ptr<FormatFile> readFormatFile(const std::string& path, const Encoding& encoding);

}  // namespace rpttool
