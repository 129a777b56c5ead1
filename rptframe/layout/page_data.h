// Page data: a rendered report page as the host hands it over, read into a
// TRModiDataRec for the modification panel.
//
// Entry Index + 2 of the page data holds the element block, a byte array with
// one GBK text of element lines (split at CR LF, CR or LF; the text ends at a
// NUL byte). Positions below are 1-based bytes of a line; fixed fields are
// decimal integers of the given width (blanks may pad them):
//
//   CELL:(LLLL,TTTT,RRRR,BBBB,keys...     a table cell; TEXT:( a text, FLDT:( a field
//   LINE:(LLLL,TTTT,RRRR,BBBB,S,WWW,CCCCCCCCCC   a line from (L,T) to (R,B); RECT:( a rectangle
//   BMP:(LLLL,TTTT,RRRR,BBBB,DDDDDD,OOOOOOOOOO   a picture whose JPEG is Data entry D
//
// The keys of a cell line, found anywhere in it by their full text (the first
// occurrence counts): ",rCellLTN=" (two digits n, one digit t, n bytes of
// name; read only with UseLinkNames), ",fName=" (to the next comma), ",fSize="
// (4 bytes, a real), ",fCharset=" (3), ",fColor=" (10), ",fStyle=" (3),
// ",Options=" (10), ",type=" (1), ",fRows=" (3: the text's line count, the
// next lines continue it and are not element lines) and, last on the line,
// ",Formula=" followed by the text. Other lines are ignored.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/font.h"
#include "platform/sys/any_array.h"
#include "platform/sys/export.h"
#include "rptframe/definitions/definition_error.h"
#include "rptframe/layout/image_holder.h"
#include "rptframe/layout/report_records.h"

namespace rpt {

// A page-data line that cannot be read: a fixed field or key value that is
// not an integer, a text whose continuation lines run past the block, a
// picture entry that is not a byte array or not a JPEG, no image slot left.
// key() names the field ("Top", ",fColor=", "picture"), text() quotes it.
class ZEL_EXPORT PageDataError : public DefinitionError {
 public:
  PageDataError(int line, std::string_view field, std::string_view text, std::string_view reason);

  // 1-based number of the faulty line in the element block.
  int line() const { return line_; }

 private:
  int line_;
};

// Reads the page whose element lines are entry Index + 2 of Data into Page,
// appending to what its counters already count (clear them for a new page).
//
// A cell, text or field starts as the template: Font's face, size in points,
// character set and colour, ValueKind 1, everything else 0 or empty. Arrays
// grow in steps of 10 entries (PicImages by one) when the counter reaches the
// array's size. For each picture, up to kMaxPagePictures on the page, a new
// holder made by newHolder goes into Images[PicCount] (the slots own it, a
// holder the slot had is released) and PicImages[PicCount] refers to it.
//
// A missing element block, or one that is not a byte array, leaves Page
// unchanged. A faulty line throws PageDataError: the elements before it stay
// in Page, and a holder created for a faulty picture line stays in its slot
// and in PicImages without being counted. Throws std::invalid_argument for a
// negative counter in Page.
ZEL_EXPORT void PreviewPageDataRead(const zp::AnyArray& Data, int32_t Index, const zp::Font& Font, TRModiDataRec& Page,
                         ImageSlots Images, const ImageHolderFactory& newHolder = newPictureHolder);

}  // namespace rpt
