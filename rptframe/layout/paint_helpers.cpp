/*
 * Turns record values into pens, fonts and rectangles, and reads a format's table by row and
 * column. The two span walks rest on the lookup in cell(), where an absent cell reads as not
 * joined and so ends a span. A TableView refers to its format without copying it: the format must
 * outlive the view, and a changed counter calls for a new view.
 */
#include "rptframe/layout/paint_helpers.h"

#include "rptframe/layout/units.h"

namespace rpt {

bool setShapePen(zp::Canvas& canvas, uint8_t styleCode, double width, Color color) {
  if (styleCode == pcClear || styleCode > pcInsideFrame) return false;
  zp::Pen& pen = canvas.pen();
  pen.color = color;
  pen.width = roundedSize(width);
  pen.style = penStyleOf(styleCode);
  return true;
}

zp::Font elementFont(const zp::Font& base, const std::string& face, double points, uint8_t styleBits,
                     Color color) {
  zp::Font font = base;
  if (font.name() != face) font.setName(face);
  // Halves go to the even size: 10.5 points become 10 and 11.5 become 12.
  int size = roundedSize(points);
  if (font.size() != size) font.setSize(size);
  font.setColor(color);
  font.setStyles(styleBits & (zp::fsBold | zp::fsItalic | zp::fsUnderline | zp::fsStrikeOut));
  return font;
}

zp::Rect fittedPictureRect(const zp::Rect& box, int w, int h, uint32_t options) {
  int64_t boxW = box.width(), boxH = box.height();
  // Aspects compared by cross-multiplying: w / h against boxW / boxH.
  int64_t picture = int64_t(w) * boxH, frame = boxW * int64_t(h);
  // The checks on w and h must precede the MulDiv calls, which divide by them. A 200 x 100 picture
  // in a 100 x 100 box at 0 compares 20000 with 10000, takes the full width with height 50, and
  // starts at 25 when centred.
  if ((options & poStretch) || picture == frame || w <= 0 || h <= 0) return box;
  if (frame < picture) {  // the box is relatively narrower: full width
    int32_t fitted = MulDiv(int32_t(boxW), h, w);
    int32_t top = (options & poCenter) ? (box.top + box.bottom - fitted) / 2 : box.top;
    return {box.left, top, box.right, top + fitted};
  }
  int32_t fitted = MulDiv(int32_t(boxH), w, h);
  int32_t left = (options & poCenter) ? (box.left + box.right - fitted) / 2 : box.left;
  return {left, box.top, left + fitted, box.bottom};
}

TableView::TableView(const TFEditDataRec& format)
    : format_(format),
      cols_(int32_t(counted(format.Cols, format.ColCount).size())),
      rows_(int32_t(counted(format.Rows, format.RowCount).size())) {}

const RCellRec* TableView::cell(int32_t r, int32_t c) const {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return nullptr;
  // The stride is ColCount, not cols_, so cells are still found correctly when there are fewer
  // column records than counted.
  size_t k = size_t(int64_t(r) * format_.ColCount + c);
  return k < format_.Cells.size() ? &format_.Cells[k] : nullptr;
}

bool TableView::joinedLeft(int32_t r, int32_t c) const {
  const RCellRec* k = cell(r, c);
  return k && (k->Options & opJoinedLeft);
}

bool TableView::joinedUp(int32_t r, int32_t c) const {
  const RCellRec* k = cell(r, c);
  return k && (k->Options & opJoinedUp);
}

int32_t TableView::spanLastCol(int32_t r, int32_t c) const {
  for (int32_t next = c + 1; next < cols_; ++next)
    if (!joinedLeft(r, next)) return next - 1;
  return cols_ - 1;
}

int32_t TableView::spanLastRow(int32_t r, int32_t c) const {
  // The last row never joins a span: with 6 rows the walk ends at row 4 at the latest.
  int32_t lastBody = rows_ - 2;
  for (int32_t next = r + 1; next <= lastBody; ++next)
    if (!joinedUp(next, c)) return next - 1;
  return lastBody;
}

zp::Rect TableView::cellRect(int32_t r, int32_t c) const {
  return {col(c).StartPos, row(r).StartPos, col(c).EndPos, row(r).EndPos};
}

}  // namespace rpt
