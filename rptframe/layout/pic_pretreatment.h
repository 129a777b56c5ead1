// Picture preparation for the format panel: the format's picture streams
// decoded into the image holders it draws, as bitmap copies, with the
// brightness offset of their picture element.
//
// A stream counts as empty when it is absent. A stream that is not a JPEG
// picture throws zp::ImageFileError; the holder keeps what it had.
#pragma once

#include <cstdint>

#include "platform/gui/bitmap.h"
#include "platform/sys/export.h"
#include "rptframe/layout/report_records.h"

namespace rpt {

// Bits of the `which` argument.
constexpr uint8_t kFirstStream = 1;
constexpr uint8_t kSecondStream = 2;

// Loads the streams chosen by which into PicImage1 and PicImage2. The first
// stream belongs to picture element 1 and the second to element 2 (the second
// and third entries of Pics), swapped when element 1 takes its picture from
// the second stream (poSecondStream). A chosen stream with data whose element
// is not hidden is decoded into its holder with the element's brightness
// offset; a holder whose stream is empty, or whose element is hidden, is
// cleared whether chosen or not. An element that PicCount does not cover
// counts as shown, with no offset and no swap. An absent holder is skipped.
ZEL_EXPORT void PicPretreatment(uint8_t which, TFEditDataRec& format);

// Loads the first stream into the holder of picture element SelPic (no
// brightness offset), or clears that holder when the stream is empty or the
// element hidden. Nothing happens when SelPic has no holder.
ZEL_EXPORT void PicPretreatment(TFEditDataRec& format);

// Adds offset (-255 to 255) to each colour channel of every pixel, clamped
// to 0 ... 255.
ZEL_EXPORT void applyBrightness(zp::Bitmap& bitmap, int offset);

}  // namespace rpt
