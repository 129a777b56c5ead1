// What the report painters share: pens of pen style codes, fonts of element
// records, pictures fitted into their boxes and the joined spans of a table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/gui/canvas.h"
#include "platform/sys/export.h"
#include "rptframe/layout/report_records.h"

namespace rpt {

constexpr Color kGrey = zp::rgb(128, 128, 128);
constexpr Color kSilver = zp::rgb(192, 192, 192);
constexpr Color kTeal = zp::rgb(0, 128, 128);
constexpr Color kNavy = zp::rgb(0, 0, 128);
constexpr Color kMaroon = zp::rgb(128, 0, 0);
constexpr Color kRed = zp::rgb(255, 0, 0);

// A real size to whole pixels or points: the nearest integer, halves to even.
inline int roundedSize(double value) {
  if (!std::isfinite(value)) return 0;
  return int(std::nearbyint(std::clamp(value, -1e9, 1e9)));
}

// Sets the canvas pen from a line's record: style code, real width, colour.
// Codes 5 and above 6 draw no line; the answer says whether the pen draws.
ZEL_EXPORT bool setShapePen(zp::Canvas& canvas, uint8_t styleCode, double width, Color color);

// base with a record's face, size in points (rounded) and style bits; its
// colour is `color`. Face and size change only when they differ from base's.
ZEL_EXPORT zp::Font elementFont(const zp::Font& base, const std::string& face, double points, uint8_t styleBits,
                     Color color);

// Where a picture of w x h pixels is drawn in box by the picture option bits:
// the whole box when stretched or of the same aspect, otherwise the picture's
// aspect kept, at the box's left or top edge or centred (poCenter).
ZEL_EXPORT zp::Rect fittedPictureRect(const zp::Rect& box, int w, int h, uint32_t options);

// A line from (x1, y1) to (x2, y2), the end point left out.
inline void drawLine(zp::Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.moveTo(x1, y1);
  canvas.lineTo(x2, y2);
}

inline zp::Rect rectOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {left, top, right, bottom};
}
template <typename Element>
zp::Rect elementRect(const Element& e) {
  return {e.Left, e.Top, e.Right, e.Bottom};
}

// The table of a format, read by row and column with the counters in force.
class ZEL_EXPORT TableView {
 public:
  explicit TableView(const TFEditDataRec& format);

  int32_t colCount() const { return cols_; }
  int32_t rowCount() const { return rows_; }
  const RColumnRec& col(int32_t c) const { return format_.Cols[size_t(c)]; }
  const RColumnRec& row(int32_t r) const { return format_.Rows[size_t(r)]; }
  // The cell at (r, c), or nullptr when the cell array stops short of it.
  const RCellRec* cell(int32_t r, int32_t c) const;
  bool joinedLeft(int32_t r, int32_t c) const;
  bool joinedUp(int32_t r, int32_t c) const;
  // The last column and row of the joined span that starts at (r, c).
  int32_t spanLastCol(int32_t r, int32_t c) const;
  int32_t spanLastRow(int32_t r, int32_t c) const;
  zp::Rect cellRect(int32_t r, int32_t c) const;

 private:
  const TFEditDataRec& format_;
  int32_t cols_;
  int32_t rows_;
};

}  // namespace rpt
