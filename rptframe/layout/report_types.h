// The enumerations and codes of the report format model: units, editor
// states, layout kinds, row bands, pen style codes and the option bit words
// that the painters, the page reader and the placement checks share.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/canvas.h"
#include "platform/gui/pen_brush.h"
#include "platform/sys/export.h"

namespace rpt {

// Length units; ConvertUnits (units.h) knows how many of each make an inch.
// ORDER UNITS: the names and units per inch in units.cpp follow this order.
enum TUnits : uint8_t {
  mmPixel = 0,
  mmLoMetric = 1,   // tenths of a millimetre
  mmHiMetric = 2,   // hundredths of a millimetre
  mmLoEnglish = 3,  // tenths of an inch
  mmHiEnglish = 4,  // hundredths of an inch
  mmTWIPS = 5,      // twentieths of a point
};
constexpr int kUnitCount = 6;

// Selection state of a rendered page in the modification panel.
enum TModiType : uint8_t {
  emNone = 0,     // nothing selected
  emCellSel = 1,  // cell SelCell is highlighted
};

// The format editor's current state. The host sets it; the format panel draws
// the matching overlay and the placement check reads it.
// ORDER EDIT TYPES: the names in report_types.cpp follow this order.
enum TEditType : uint8_t {
  etNone = 0,      // no edit in progress
  etColDef = 1,    // a column boundary is dragged on the top ruler
  etRowDef = 2,    // a row boundary is dragged on the left ruler
  etTopDef = 3,    // the page-header boundary is dragged
  etColSel = 4,    // a whole column is selected
  etRowSel = 5,    // a whole row is selected
  etCellSel = 6,   // one cell (with its joined span) is selected
  etRptSel = 7,    // the whole report is selected (no overlay)
  etDrawLine = 8,  // cell borders are drawn from a grid corner
  etDefText = 9,   // a new element is drawn (rubber band) ...
  etDefField = 10,
  etDefRect = 11,
  etDefLine = 12,
  etDefMap = 13,
  etDefPic = 14,
  etSelText = 15,  // an element is selected ...
  etSelField = 16,
  etSelRect = 17,
  etSelLine = 18,
  etSelMap = 19,
  etSelPic = 20,
  etDraText = 21,  // an element is dragged ...
  etDraField = 22,
  etDraRect = 23,
  etDraLine = 24,
  etDraMap = 25,
  etDraPic = 26,
};
constexpr int kEditTypeCount = 27;

// The name of an editor state ("etDefText"), or empty for a value out of range.
ZEL_EXPORT std::string_view editTypeName(int value);
// The state a name stands for, or -1.
ZEL_EXPORT int editTypeOf(std::string_view name);

// --- layout kinds (TFEditDataRec::LayoutKind) --------------------------------

enum LayoutKind : int32_t {
  lkTable = 0,          // table grid, row bands, header and footer lines
  lkCard = 1,           // free elements only, header and footer lines
  lkLetteredTable = 2,  // table grid with lettered rows, no header or footer lines
  lkGridCard = 3,       // table grid, card placement rules
};

constexpr bool paintsTableGrid(int32_t kind) { return kind != lkCard; }
constexpr bool showsRowBands(int32_t kind) { return kind == lkTable; }
constexpr bool lettersRows(int32_t kind) { return kind == lkLetteredTable; }
constexpr bool paintsHeaderFooter(int32_t kind) { return kind == lkTable || kind == lkCard; }
// Card layouts place a repeating element in a horizontal band of its own.
constexpr bool isCardLayout(int32_t kind) { return kind == lkCard || kind == lkGridCard; }

// --- row bands (low 14 bits of RColumnRec::BandFlags) --------------------------

constexpr int32_t kBandMask = 0x3FFF;
constexpr int32_t kBandTitle = 1;
constexpr int32_t kBandHeadings = 2;
constexpr int32_t kBandFirstBody = 4;  // body band k (1 to 11) is kBandFirstBody << (k - 1)
constexpr int32_t kBodyBandCount = 11;
constexpr int32_t kBandFoot = 8192;

constexpr int32_t bandValueOf(int32_t bandFlags) { return bandFlags & kBandMask; }
// The left ruler's label of a band value ("标题", "栏目", "Ⅰ" ... "Ⅺ", "表尾"),
// GBK; empty for any other value.
ZEL_EXPORT std::string_view bandLabel(int32_t bandValue);

// --- pen style codes (RCellRec borders, RShapeRec::PenStyle) -----------------

enum PenStyleCode : uint8_t {
  pcSolid = 0,
  pcDash = 1,
  pcDot = 2,
  pcDashDot = 3,
  pcDashDotDot = 4,
  pcClear = 5,  // no line; on a cell border: no border
  pcInsideFrame = 6,
};
// The drawing pen style of a code; a code above 6 draws nothing.
constexpr zp::PenStyle penStyleOf(uint8_t code) {
  return code <= pcInsideFrame ? zp::PenStyle(code) : zp::PenStyle::Clear;
}

// --- option bits of RCellRec, RFieldRec and RMCellRec ------------------------

constexpr uint32_t opJoinedLeft = 1u << 0;  // cells: part of a horizontally merged span
constexpr uint32_t opJoinedUp = 1u << 1;    // cells: part of a vertically merged span
constexpr int kHAlignShift = 2;             // bits 2-3
constexpr int kVPlaceShift = 4;             // bits 4-5
constexpr uint32_t opRepeating = 1u << 6;   // RFieldRec: needs a band of its own in card layouts
constexpr uint32_t opJustified = 1u << 6;   // RMCellRec: justified multi-line text
constexpr uint32_t opOwnColor = 1u << 7;    // RCellRec: own text colour, otherwise grey in the editor
constexpr uint32_t opThousands = 1u << 8;   // RMCellRec: thousands separators
constexpr uint32_t opNegativeRed = 1u << 9; // RMCellRec: negatives in red without the minus sign
constexpr uint32_t opZeroBlank = 1u << 10;  // RMCellRec: zero shown blank
constexpr int kDisplayDecimalsShift = 13;   // bits 13-15
constexpr int kRoundingDecimalsShift = 16;  // bits 16-18
constexpr uint32_t kDecimalsCodeMask = 7;

enum HAlign : uint8_t { haLeft = 0, haCenter = 1, haRight = 2, haLeftToo = 3 };
enum VPlace : uint8_t { vpCenterLine = 0, vpTopLine = 1, vpBottomLine = 2, vpWrapped = 3 };

constexpr HAlign hAlignOf(uint32_t options) { return HAlign((options >> kHAlignShift) & 3); }
constexpr VPlace vPlaceOf(uint32_t options) { return VPlace((options >> kVPlaceShift) & 3); }

// The text-drawing flags of the alignment and placement bits, the same for
// every painter: horizontal 1 centred, 2 right, 0 and 3 left; vertical 0 one
// line centred, 1 one line at the top, 2 one line at the bottom, 3 wrapped.
constexpr unsigned textFlagsOf(uint32_t options) {
  unsigned flags = 0;
  switch (hAlignOf(options)) {
    case haCenter: flags |= zp::dtCenter; break;
    case haRight: flags |= zp::dtRight; break;
    default: flags |= zp::dtLeft; break;
  }
  switch (vPlaceOf(options)) {
    case vpCenterLine: flags |= zp::dtSingleLine | zp::dtVCenter; break;
    case vpTopLine: flags |= zp::dtSingleLine | zp::dtTop; break;
    case vpBottomLine: flags |= zp::dtSingleLine | zp::dtBottom; break;
    case vpWrapped: flags |= zp::dtWordBreak | zp::dtTop; break;
  }
  return flags;
}

// The number of decimals a decimals code gives: 0 gives 2, 2 gives 0, any
// other code itself, at most 6.
constexpr int decimalsOfCode(uint32_t code) {
  int decimals = code == 0 ? 2 : code == 2 ? 0 : int(code);
  return decimals > 6 ? 6 : decimals;
}
constexpr uint32_t displayDecimalsCode(uint32_t options) { return (options >> kDisplayDecimalsShift) & kDecimalsCodeMask; }
constexpr uint32_t roundingDecimalsCode(uint32_t options) { return (options >> kRoundingDecimalsShift) & kDecimalsCodeMask; }
constexpr int displayDecimals(uint32_t options) { return decimalsOfCode(displayDecimalsCode(options)); }
constexpr int roundingDecimals(uint32_t options) { return decimalsOfCode(roundingDecimalsCode(options)); }
// options with both decimals codes set to code.
constexpr uint32_t withDecimalsCodes(uint32_t options, uint32_t code) {
  options &= ~((kDecimalsCodeMask << kDisplayDecimalsShift) | (kDecimalsCodeMask << kRoundingDecimalsShift));
  return options | ((code & kDecimalsCodeMask) << kDisplayDecimalsShift) |
         ((code & kDecimalsCodeMask) << kRoundingDecimalsShift);
}

// --- picture option bits (RMapRec::Options of pictures; bit 11 also of maps) ---

constexpr uint32_t poDarker = 1u << 0;        // sign of the brightness offset
constexpr int kBrightnessShift = 1;           // bits 1-8: magnitude 0 to 255
constexpr uint32_t poStretch = 1u << 9;       // stretch to the element rectangle
constexpr uint32_t poCenter = 1u << 10;       // centre in the free direction when the aspect is kept
constexpr uint32_t poHidden = 1u << 11;       // the element shows no picture
constexpr uint32_t poSecondStream = 1u << 12; // the picture comes from PicStream2

constexpr bool isHidden(uint32_t options) { return (options & poHidden) != 0; }
// The brightness offset d, -255 to 255: the magnitude, negated for darker.
constexpr int brightnessOffsetOf(uint32_t options) {
  int magnitude = int((options >> kBrightnessShift) & 0xFF);
  return (options & poDarker) ? -magnitude : magnitude;
}

}  // namespace rpt
