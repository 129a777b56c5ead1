/*
 * Decides whether a drawn or dragged rectangle may stay where it is, and measures how far a
 * format's content can shift. posIsValid normalises the rectangle, applies the page rules, then in
 * card layouts the band rule chosen by EditType, and stores ValidRect only after these pass. The
 * band rules work both ways: a repeating text or field must keep clear of other elements, and the
 * rest must keep clear of repeating ones. GetMoveVal gathers one bounding extent and turns its
 * distances to the body and page edges into centimetres.
 */
#include "rptframe/layout/placement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "rptframe/layout/units.h"

namespace rpt {

namespace {

constexpr int32_t kMinNewSize = 4;

bool hasHeader(const TFEditDataRec& f) { return f.HeaderHeight > 0; }
bool hasFooter(const TFEditDataRec& f) { return f.FooterHeight != 0; }
bool drawsHeaderFooterLines(const TFEditDataRec& f) { return f.LayoutKind == lkTable || f.LayoutKind == lkCard; }

// A span [top, bottom] crossing line y: it may touch the line from either side.
bool crosses(int32_t top, int32_t bottom, int32_t y) { return top <= y && y < bottom; }

const RColumnRec& tableEntry(const std::vector<RColumnRec>& entries, int32_t count, int32_t index,
                             const char* what) {
  // Counter and vector are checked separately because either may be the smaller. With RowCount 0,
  // lastRow asks for index -1 and ends in this exception.
  if (index < 0 || index >= count || size_t(index) >= entries.size()) {
    throw std::invalid_argument(std::string("the format's table has no ") + what + " " + std::to_string(index) +
                                " (" + std::to_string(count) + " counted)");
  }
  return entries[size_t(index)];
}
const RColumnRec& lastRow(const TFEditDataRec& f) { return tableEntry(f.Rows, f.RowCount, f.RowCount - 1, "row"); }

// The span between the table's bottom and the footer line, which the
// elements of a table layout keep clear of.
bool overlapsTableFoot(int32_t top, int32_t bottom, const TFEditDataRec& f) {
  // Both ends belong to the band. With the table ending at 500 and the footer line at 700, a span
  // from 480 to 499 passes and one from 480 to 500 does not.
  return spansOverlap(top, bottom, lastRow(f).EndPos, f.footerLineY());
}

// Whether element index is counted and repeating; an index past the counter
// (an element the host has not added yet) is not.
bool isRepeating(const std::vector<RFieldRec>& elements, int32_t count, int32_t index) {
  auto list = counted(elements, count);
  return index >= 0 && size_t(index) < list.size() && (list[size_t(index)].Options & opRepeating) != 0;
}

zp::Rect normalised(const zp::Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// Lines are left out because a horizontal or vertical one has no height or width and would fail
// the minimum size.
bool isNewElement(TEditType state) {
  return state == etDefText || state == etDefField || state == etDefRect || state == etDefMap || state == etDefPic;
}

// The card-layout band rule of the element being drawn or dragged; true for
// states that move no element.
bool fitsCardBands(const zp::Rect& n, const TFEditDataRec& f) {
  switch (f.EditType) {
    case etDefText:
    case etDraText:
      return isRepeating(f.Texts, f.TextCount, f.SelText) ? unitMuchLine(n.top, n.bottom, kOwnText, f.SelText, f)
                                                           : cardUnitIsValid(n.top, n.bottom, f);
    case etDefField:
    case etDraField:
      return isRepeating(f.Fields, f.FieldCount, f.SelField) ? unitMuchLine(n.top, n.bottom, kOwnField, f.SelField, f)
                                                              : cardUnitIsValid(n.top, n.bottom, f);
    case etDefRect:
    case etDraRect:
    case etDefMap:
    case etDraMap:
    case etDefPic:
    case etDraPic:
    case etDefLine:
    case etDraLine: return cardUnitIsValid(n.top, n.bottom, f);
    default: return true;
  }
}

bool passesPageRules(const zp::Rect& n, const TFEditDataRec& f) {
  if (n.left < 0 || n.right >= f.PageWidth || n.top < 0) return false;
  if (f.LayoutKind == lkTable) {
    if (!hasFooter(f) && n.bottom >= lastRow(f).EndPos) return false;
    if (hasFooter(f) && overlapsTableFoot(n.top, n.bottom, f)) return false;
  }
  if (drawsHeaderFooterLines(f)) {
    if (hasHeader(f) && crosses(n.top, n.bottom, f.HeaderHeight)) return false;
    if (hasFooter(f) && crosses(n.top, n.bottom, f.footerLineY())) return false;
  }
  // Sizes are plain differences, so a new element from 10 to 14 passes and one from 10 to 13 is
  // refused.
  if (isNewElement(f.EditType) && (n.right - n.left < kMinNewSize || n.bottom - n.top < kMinNewSize)) return false;
  return true;
}

// --- move values

struct Extent {
  int32_t minTop, maxBottom, minLeft, maxRight;

  // An element counts vertically only when its top lies inside the body.
  void addElement(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t header, int32_t body) {
    if (header < top && top < body) {
      minTop = std::min(minTop, top);
      maxBottom = std::max(maxBottom, bottom);
    }
    // The sides count even for elements in the header or footer, since sideways room is measured
    // to the page edges.
    minLeft = std::min(minLeft, left);
    maxRight = std::max(maxRight, right);
  }
};

Extent startExtent(const TFEditDataRec& f, int32_t body) {
  // The extent starts inside out, so the first element in the body sets it. With none there, the
  // room up and down is the whole body height.
  if (isCardLayout(f.LayoutKind)) return {body, f.HeaderHeight, f.PageWidth, 0};
  return {tableEntry(f.Rows, f.RowCount, 1, "row").StartPos, lastRow(f).EndPos,
          tableEntry(f.Cols, f.ColCount, 1, "column").StartPos,
          tableEntry(f.Cols, f.ColCount, f.ColCount - 1, "column").EndPos};
}

bool hasData(const zp::ByteArray* stream) { return stream && !stream->empty(); }

// Pixels as centimetres, rounded to whole millimetres with ties to even.
double centimetres(int32_t pixels) {
  // The inner division and rounding give whole millimetres, the outer division centimetres: a
  // converted value of 254 becomes 25.4, then 25, then 2.5.
  return std::nearbyint(ConvertUnits(pixels, 96, mmPixel, mmLoMetric) / 10.0) / 10.0;
}

}  // namespace

bool spansOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
  // Spans that share no integer have lengths adding up to no more than the joined length. For 10
  // to 20 and 20 to 30, 21 is below 22, so they overlap; for 10 to 19 and 20 to 30, 21 is not
  // below 21. Each span's ends must come in ascending order, and 64-bit sums keep extreme
  // coordinates from overflowing.
  int64_t joined = int64_t(std::max(a2, b2)) - std::min(a1, b1) + 1;
  return joined < (int64_t(a2) - a1 + 1) + (int64_t(b2) - b1 + 1);
}

bool posIsValid(const zp::Rect& R, TFEditDataRec& format) {
  const zp::Rect n = normalised(R);
  if (!passesPageRules(n, format)) return false;
  if (isCardLayout(format.LayoutKind) && !fitsCardBands(n, format)) return false;
  // A line keeps its corner order because normalising could change its direction: one from (0, 10)
  // to (10, 0) would become the other diagonal.
  format.ValidRect = (format.EditType == etDefLine || format.EditType == etDraLine) ? R : n;
  return true;
}

bool cardUnitIsValid(int32_t Top, int32_t Bottom, const TFEditDataRec& format) {
  // No own index is needed: posIsValid comes here only with elements that are not repeating, so a
  // dragged text cannot collide with its own record.
  auto overlapsRepeating = [&](const RFieldRec& e) {
    return (e.Options & opRepeating) != 0 && spansOverlap(Top, Bottom, e.Top, e.Bottom);
  };
  if (std::ranges::any_of(counted(format.Texts, format.TextCount), overlapsRepeating)) return false;
  if (std::ranges::any_of(counted(format.Fields, format.FieldCount), overlapsRepeating)) return false;
  if (format.LayoutKind == lkTable && hasFooter(format) && overlapsTableFoot(Top, Bottom, format)) return false;
  if (drawsHeaderFooterLines(format)) {
    if (hasHeader(format) && crosses(Top, Bottom, format.HeaderHeight)) return false;
    if (hasFooter(format) && crosses(Top, Bottom, format.footerLineY())) return false;
  }
  return true;
}

bool unitMuchLine(int32_t Top, int32_t Bottom, int32_t ownKind, int32_t ownIndex, const TFEditDataRec& format) {
  auto overlaps = [&](int32_t top, int32_t bottom) { return spansOverlap(Top, Bottom, top, bottom); };
  auto othersOverlap = [&](const std::vector<RFieldRec>& elements, int32_t count, int32_t kind) {
    auto list = counted(elements, count);
    for (size_t i = 0; i < list.size(); ++i) {
      // Kind and index must both match, so dragging text 2 still tests field 2. Without this skip,
      // an element moved slightly would collide with its own old position.
      if (ownKind == kind && int64_t(i) == ownIndex) continue;
      if (overlaps(list[i].Top, list[i].Bottom)) return true;
    }
    return false;
  };
  auto visibleOverlaps = [&](const RMapRec& e) { return !isHidden(e.Options) && overlaps(e.Top, e.Bottom); };
  if (othersOverlap(format.Texts, format.TextCount, kOwnText)) return false;
  if (othersOverlap(format.Fields, format.FieldCount, kOwnField)) return false;
  for (const RShapeRec& r : counted(format.Rects, format.RectCount)) {
    if (overlaps(r.Top, r.Bottom)) return false;
  }
  if (std::ranges::any_of(counted(format.Maps, format.MapCount), visibleOverlaps)) return false;
  if (std::ranges::any_of(counted(format.Pics, format.PicCount), visibleOverlaps)) return false;
  for (const RShapeRec& l : counted(format.Lines, format.LineCount)) {
    // A line's ends may be stored in either order, while spansOverlap needs the smaller first.
    if (overlaps(std::min(l.Top, l.Bottom), std::max(l.Top, l.Bottom))) return false;
  }
  return true;
}

void GetMoveVal(TFEditDataRec& format) {
  const TFEditDataRec& f = format;
  const int32_t header = f.HeaderHeight;
  const int32_t body = f.footerLineY();
  Extent e = startExtent(f, body);
  auto addAll = [&](const auto& elements, int32_t count) {
    for (const auto& el : counted(elements, count)) e.addElement(el.Left, el.Top, el.Right, el.Bottom, header, body);
  };
  addAll(f.Texts, f.TextCount);
  addAll(f.Fields, f.FieldCount);
  addAll(f.Rects, f.RectCount);
  addAll(f.Maps, f.MapCount);
  for (const RShapeRec& l : counted(f.Lines, f.LineCount)) {
    int32_t y1 = std::min(l.Top, l.Bottom), y2 = std::max(l.Top, l.Bottom);
    // Unlike addElement, which tests the top alone, a line must have both ends strictly inside the
    // body to count vertically.
    if (header < y1 && y2 < body) {
      e.minTop = std::min(e.minTop, y1);
      e.maxBottom = std::max(e.maxBottom, y2);
    }
    e.minLeft = std::min(e.minLeft, std::min(l.Left, l.Right));
    e.maxRight = std::max(e.maxRight, std::max(l.Left, l.Right));
  }
  for (const RMapRec& p : counted(f.Pics, f.PicCount)) {
    // The option bit picks the stream, and a picture whose stream is absent or empty adds nothing
    // to the extent, not even sideways.
    const zp::ByteArray* stream = (p.Options & poSecondStream) ? f.PicStream2 : f.PicStream1;
    if (!isHidden(p.Options) && hasData(stream)) e.addElement(p.Left, p.Top, p.Right, p.Bottom, header, body);
  }
  // 0.0 - x: no room prints as 0, not -0.
  format.MoveLeft = 0.0 - centimetres(e.minLeft);
  format.MoveRight = centimetres(f.PageWidth - e.maxRight);
  format.MoveUp = 0.0 - centimetres(e.minTop - header);
  format.MoveDown = centimetres(body - e.maxBottom);
}

}  // namespace rpt
