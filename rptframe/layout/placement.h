// Element placement in the format editor: may a rectangle the user draws or
// drags lie where it is, and how far may the whole content of a format move.
//
// Spans are closed integer intervals [top, bottom]; two overlap when they
// share an integer: max(a2, b2) - min(a1, b1) + 1 < (a2 - a1 + 1) + (b2 - b1 + 1)
// for [a1, a2] and [b1, b2]. The header line lies at y = HeaderHeight (a
// header exists when it is above 0), the footer line at PageHeight -
// FooterHeight (a footer exists when FooterHeight is not 0).
//
// The table rules read the last row (and GetMoveVal the second column and
// row) for layout kinds 0 and 2; a format without them makes those calls throw
// std::invalid_argument.
#pragma once

#include <cstdint>

#include "platform/gui/geometry.h"
#include "platform/sys/export.h"
#include "rptframe/layout/report_records.h"

namespace rpt {

// Own kinds of unitMuchLine.
constexpr int32_t kOwnText = 0;
constexpr int32_t kOwnField = 1;

// Whether rectangle R (as drawn: a line's first corner is its start) may be
// placed, by the layout kind, the header and footer lines, the minimum size of
// a new element and, in card layouts, the bands of repeating elements. On
// success ValidRect becomes R for a line (etDefLine, etDraLine), R normalised
// otherwise; a refused rectangle leaves it alone.
ZEL_EXPORT bool posIsValid(const zp::Rect& R, TFEditDataRec& format);

// Whether the span [Top, Bottom] may hold an element of a card layout: it
// overlaps no repeating text or field and crosses no header or footer line
// (and, for kind 0 with a footer, stays clear of the band between the table's
// bottom and the footer line).
ZEL_EXPORT bool cardUnitIsValid(int32_t Top, int32_t Bottom, const TFEditDataRec& format);

// Whether a repeating element may occupy [Top, Bottom]: the span overlaps no
// other element (text, field, rectangle, line, and maps and pictures that are
// not hidden). ownKind (kOwnText, kOwnField) and ownIndex name the element
// itself, which does not count.
ZEL_EXPORT bool unitMuchLine(int32_t Top, int32_t Bottom, int32_t ownKind, int32_t ownIndex, const TFEditDataRec& format);

// Writes MoveLeft, MoveRight, MoveUp and MoveDown: how far, in centimetres
// rounded to whole millimetres (ties to even), the content may move before it
// leaves the body between the header and footer lines and the page's sides.
// Leftward and upward room are negative.
ZEL_EXPORT void GetMoveVal(TFEditDataRec& format);

// Closed spans [a1, a2] and [b1, b2] share an integer (by the formula above).
ZEL_EXPORT bool spansOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2);

}  // namespace rpt
