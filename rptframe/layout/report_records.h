// The records of the report format model: TFEditDataRec (one format in the
// editor) and TRModiDataRec (one rendered page) with their element records.
//
// The host owns and fills them; the painters read them, the page reader
// appends to a page, the placement checks write a few results. Positions are
// integer pixels of a 96-dpi page, origin at its top-left corner, y growing
// downwards; rectangles are left, top, right, bottom. Colours are 32-bit
// values with red in the low byte (the top bit names a system colour).
// Texts are GBK; a "short" text holds at most 255 bytes.
//
// Every list is a growable array with its element count in a separate
// counter: the array may be longer than the counter (readers grow arrays in
// steps), and readers go by the counter, never by the array's size. Use
// counted() to walk the counted entries safely.
//
// Members only the host uses are not modelled one by one: each element record
// keeps its host word, and both page records carry HostData, a pointer the
// libraries never touch, for the host's own members (a host may also derive
// from a record). Streams, fonts and image holders the records refer to are
// the host's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/color.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "rptframe/layout/image_holder.h"
#include "rptframe/layout/report_types.h"

namespace rpt {

using zp::Color;

// One column or one row of a format's table. Column 0, row 0 and the last row
// frame the table: they carry borders, never text.
struct ZEL_EXPORT RColumnRec {
  int32_t StartPos = 0;   // left x of a column, top y of a row
  int32_t EndPos = 0;     // right x of a column, bottom y of a row
  int32_t BandFlags = 0;  // rows: the band value in the low 14 bits (report_types.h)
  std::string Caption;    // kept for the host
  double Extent = 0;      // columns: the width as a real number
};

// One cell of a format's table.
struct ZEL_EXPORT RCellRec {
  uint8_t BottomStyle = pcSolid;  // pen style code; pcClear: no bottom border
  double BottomWidth = 0;         // rounded to whole pixels when drawn
  Color BottomColor = 0;
  uint8_t RightStyle = pcSolid;   // pcClear: no right border
  double RightWidth = 0;
  Color RightColor = 0;
  std::string FontName;  // short
  Color FontColor = 0;   // used when opOwnColor is set
  double FontSize = 0;   // points
  uint8_t FontStyle = 0; // zp::fsBold, fsItalic, fsUnderline, fsStrikeOut
  std::string Text;
  uint32_t Options = 0;  // option bits (report_types.h)
  uint32_t HostWord = 0;
};

// One free text element, or one data-field element (Text is its expression).
struct ZEL_EXPORT RFieldRec {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::string FontName;  // short
  Color FontColor = 0;   // text elements; fields are shown grey in the editor
  double FontSize = 0;
  uint8_t FontStyle = 0;
  std::string Text;
  uint32_t Options = 0;
  uint32_t HostWord = 0;
};

// One map or picture element of a format; also one picture of a page.
struct ZEL_EXPORT RMapRec {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::string Text;      // the host's; on a page the ten option digits
  uint32_t Options = 0;  // picture option bits; maps read only poHidden
};

// One rectangle, or one line from (Left, Top) to (Right, Bottom) as drawn.
struct ZEL_EXPORT RShapeRec {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t PenStyle = pcSolid;  // pen style code
  double PenWidth = 0;         // rounded to whole pixels when drawn
  Color PenColor = 0;
  uint32_t HostWord = 0;
};

// One cell, text or field of a rendered page.
enum RMCellKind : uint8_t { mkCell = 0, mkText = 1, mkField = 2 };

struct ZEL_EXPORT RMCellRec {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Kind = mkCell;
  std::string FontName;  // short
  uint8_t Charset = 0;
  Color FontColor = 0;
  double FontSize = 0;
  uint8_t FontStyle = 0;
  std::string Text;       // may hold CR LF line breaks
  uint8_t HostByte = 0;   // 0 on pages the reader makes
  uint8_t CellType = 0;   // type code of the value, 0 to 5; 1 = integer
  uint8_t ValueKind = 0;  // 0: a number, formatted when drawn; otherwise drawn unchanged
  std::string LinkName;   // short
  uint32_t Options = 0;
};

// One report format while it is edited.
struct ZEL_EXPORT TFEditDataRec {
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  int32_t ScrollX = 0;  // page x shown at the view's left edge
  int32_t ScrollY = 0;
  int32_t RulerOriginX = 0;  // top-ruler x of page x 0 when not scrolled
  bool ShowGrid = false;     // 1-cm grid on the page, scales on the rulers
  const zp::ByteArray* PicStream1 = nullptr;  // JPEG data of the first picture; may be absent
  const zp::ByteArray* PicStream2 = nullptr;
  int32_t LayoutKind = lkTable;
  double MoveLeft = 0, MoveRight = 0, MoveUp = 0, MoveDown = 0;  // GetMoveVal: centimetres
  bool PicPlaceholders = false;  // pictures drawn as numbered placeholders
  TEditType EditType = etNone;
  int32_t RulerDragX = 0;  // etColDef
  int32_t RulerDragY = 0;  // etRowDef, etTopDef
  int32_t SelCol = 0, SelRow = 0;
  int32_t LineEndX = 0, LineEndY = 0;  // etDefLine
  int32_t MarkCol = 0, MarkRow = 0;    // etDrawLine
  int32_t SelText = 0, SelField = 0, SelRect = 0, SelLine = 0, SelMap = 0, SelPic = 0;
  int32_t LineStartX = 0, LineStartY = 0;
  zp::Rect BandRect;   // rubber band of an element being drawn
  zp::Rect ValidRect;  // last rectangle posIsValid accepted
  int32_t GrabX = 0, GrabY = 0;    // grab point inside a dragged element
  int32_t MouseX = 0, MouseY = 0;  // pointer while an element is dragged
  const zp::Font* DefaultFont = nullptr;
  int32_t ColCount = 0, RowCount = 0;  // frame column and rows included
  int32_t TextCount = 0, FieldCount = 0, RectCount = 0, LineCount = 0, MapCount = 0, PicCount = 0;
  int32_t HeaderHeight = 0;  // the header line's y; 0: no header
  int32_t FooterHeight = 0;  // the footer line lies at PageHeight - FooterHeight; 0: no footer
  std::vector<RColumnRec> Cols;
  std::vector<RColumnRec> Rows;
  std::vector<RCellRec> Cells;  // row by row: (r, c) is r * ColCount + c
  std::vector<RFieldRec> Texts;
  std::vector<RFieldRec> Fields;
  std::vector<RShapeRec> Rects;
  std::vector<RShapeRec> Lines;
  std::vector<RMapRec> Maps;
  std::vector<RMapRec> Pics;
  std::vector<ImageHolder*> PicImages;  // one per picture element, same index as Pics
  ImageHolder* PicImage1 = nullptr;     // receive the first and second stream
  ImageHolder* PicImage2 = nullptr;
  void* HostData = nullptr;

  // The y of the footer line.
  int32_t footerLineY() const { return PageHeight - FooterHeight; }
};

// One rendered page.
struct ZEL_EXPORT TRModiDataRec {
  bool UseLinkNames = false;  // read the ",rCellLTN=" key of cell lines
  TModiType ModiType = emNone;
  int32_t SelCell = 0;
  int32_t CellCount = 0;  // cells, texts and fields
  int32_t PicCount = 0;   // at most kMaxPagePictures
  int32_t LineCount = 0;
  int32_t RectCount = 0;
  std::vector<RMCellRec> Cells;
  std::vector<RMapRec> Pics;
  std::vector<RShapeRec> Lines;
  std::vector<RShapeRec> Rects;
  std::vector<ImageHolder*> PicImages;  // one per picture, same index as Pics
  void* HostData = nullptr;
};

constexpr int32_t kMaxPagePictures = 10;

// The counted entries of a record array: the first count entries, fewer when
// the array is shorter, none for a negative count.
template <typename T>
std::span<T> counted(std::vector<T>& array, int32_t count) {
  return std::span<T>(array).first(size_t(std::clamp<int64_t>(count, 0, int64_t(array.size()))));
}
template <typename T>
std::span<const T> counted(const std::vector<T>& array, int32_t count) {
  return std::span<const T>(array).first(size_t(std::clamp<int64_t>(count, 0, int64_t(array.size()))));
}

}  // namespace rpt
