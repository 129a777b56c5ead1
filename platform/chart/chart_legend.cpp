// The legend: one item per series, or per point of a lone series, each a
// symbol in the series' look and a text, with the value or share on the
// right when the text style asks for it.
#include <algorithm>
#include <cmath>

#include "platform/chart/chart_paint.h"

namespace zp::chartpaint {

namespace {

constexpr int kPad = 4;        // inside the frame
constexpr int kGap = 6;        // between symbol, text and right column
constexpr int kOuterGap = 6;   // between the legend and the plot
constexpr int kItemLead = 3;   // extra height of an item over its text

// Auto leaves the switch and goes by the count: a lone series is listed point by point, two or
// more are listed as series.
bool listsPoints(const Chart& chart) {
  switch (chart.legend.content) {
    case LegendContent::Points: return true;
    case LegendContent::Series: return false;
    case LegendContent::Auto: break;
  }
  return chart.series().size() == 1;
}

}  // namespace

// Builds the items and measures the widest text of each column, which later layout relies on. With
// no series it returns early, so empty() stays true. Items keep pointers into the chart's series,
// so those must neither move nor go away while the painter is in use.
LegendPainter::LegendPainter(const Chart& chart, Canvas& canvas) : chart_(chart), canvas_(canvas) {
  const ChartLegend& legend = chart.legend;
  const auto& all = chart.series();
  if (all.empty()) return;
  // When points are asked for and there are several series, the first alone is listed.
  if (listsPoints(chart)) {
    const ChartSeries& s = all.front();
    double total = 0;
    // Shares are taken over absolute values, so that negative points do not shrink the total: 30
    // and -10 show as 75% and 25%.
    for (const ChartPoint& p : s.points) total += std::fabs(p.value);
    for (size_t i = 0; i < s.points.size(); ++i) {
      std::string right;
      if (legend.textStyle == LegendTextStyle::RightValue) right = formatValue(s.points[i].value);
      if (legend.textStyle == LegendTextStyle::RightPercent) right = formatPercent(std::fabs(s.points[i].value), total);
      items_.push_back({&s, 0, i, s.points[i].label, right});
    }
  } else {
    for (size_t i = 0; i < all.size(); ++i) items_.push_back({&all[i], i, SIZE_MAX, all[i].title, {}});
  }
  // The font has to be selected before any measuring, since the height and widths below depend on
  // it.
  canvas_.setFont(legend.font);
  itemHeight_ = canvas_.fontMetrics().height + kItemLead;
  for (const Item& item : items_) {
    if (!item.text.empty()) textWidth_ = std::max(textWidth_, canvas_.textWidth(item.text));
    // Stays 0 when no item has a right text, which makes the layout drop that column and its gap.
    if (!item.right.empty()) rightWidth_ = std::max(rightWidth_, canvas_.textWidth(item.right));
  }
}

// Sets columns and rows and returns the frame's size, padding included. It needs at least one
// item, because std::clamp requires its upper bound n not to be below 1 in the band case.
Size LegendPainter::measure(int& columns, int& rows, int maxWidth, int maxHeight) {
  int symbol = chart_.legend.symbolWidth > 0 ? chart_.legend.symbolWidth + kGap : 0;
  int itemWidth = symbol + textWidth_ + (rightWidth_ > 0 ? kGap + rightWidth_ : 0);
  int n = int(items_.size());
  bool vertical = chart_.legend.alignment == LegendAlignment::Left || chart_.legend.alignment == LegendAlignment::Right;
  if (vertical) {
    columns = 1;
    // Counts whole rows only: 100 pixels of height with items of 16 give 92 / 16 = 5 rows, or
    // fewer when there are fewer items.
    rows = std::clamp((maxHeight - 2 * kPad) / std::max(itemHeight_, 1), 0, n);
  } else {
    // The last column has no gap after it, so one gap is added to the width before dividing. At
    // width 300 with items of 80, 304 / 92 gives 3 columns, and 7 items then need 3 rows.
    columns = std::clamp((maxWidth - 2 * kPad + kGap * 2) / (itemWidth + kGap * 2), 1, n);
    rows = (n + columns - 1) / columns;
    // A band may take at most half the height. This can bring rows down to 0, which the caller
    // reads as no room.
    rows = std::min(rows, std::max(0, (maxHeight / 2 - 2 * kPad) / std::max(itemHeight_, 1)));
  }
  return {2 * kPad + columns * itemWidth + (columns - 1) * kGap * 2, 2 * kPad + rows * itemHeight_};
}

// Measures, places the box, cuts it and its shadow off area, then draws. The caller lays out the
// plot in what is left of area, so this must run before the plot is drawn.
void LegendPainter::drawAndShrink(Rect& area, const Rect& chartRect) {
  const ChartLegend& legend = chart_.legend;
  int columns = 1, rows = 0;
  // A side legend starts at its top position, or higher when it would not
  // fit below it; what does not fit at all is left out from the end.
  int room = area.height() - legend.shadowSize;
  Size size = measure(columns, rows, area.width(), room);
  // topPos is a percentage of the whole chart's height, not of area's: 10 in a chart 400 high
  // starts the legend 40 below the chart's top. The outer max comes last, so the box never starts
  // above area.
  int sideTop = chartRect.top + chartRect.height() * legend.topPos / 100;
  sideTop = std::max(area.top, std::min(sideTop, area.bottom - legend.shadowSize - size.cy));
  // Three quarters of the width is the limit for every alignment. Returning here leaves area
  // untouched, so the plot gets the full room.
  if (rows == 0 || size.cx > area.width() / 2 + area.width() / 4) return;  // no room: no legend
  Rect box;
  switch (legend.alignment) {
    case LegendAlignment::Right:
    case LegendAlignment::Left: {
      int top = sideTop;
      // The shadow falls to the right and downwards, so a right legend keeps that strip free at
      // area's edge, while a left one adds it on the plot's side.
      int left = legend.alignment == LegendAlignment::Right ? area.right - size.cx - legend.shadowSize : area.left;
      box = Rect::ofSize(left, top, size.cx, size.cy);
      if (legend.alignment == LegendAlignment::Right)
        area.right = box.left - kOuterGap;
      else
        area.left = box.right + legend.shadowSize + kOuterGap;
      break;
    }
    case LegendAlignment::Top:
    case LegendAlignment::Bottom: {
      int left = (area.left + area.right - size.cx) / 2;
      int top = legend.alignment == LegendAlignment::Top ? area.top : area.bottom - size.cy - legend.shadowSize;
      box = Rect::ofSize(left, top, size.cx, size.cy);
      if (legend.alignment == LegendAlignment::Top)
        area.top = box.bottom + legend.shadowSize + kOuterGap;
      else
        area.bottom = box.top - kOuterGap;
      break;
    }
  }
  if (legend.shadowSize > 0) {
    canvas_.setBrush({legend.shadowColor, BrushStyle::Solid});
    // Drawn before the box, which then covers all but the offset strip.
    canvas_.fillRect(box.offset(legend.shadowSize, legend.shadowSize));
  }
  canvas_.setPen({clBlack, 1, PenStyle::Solid});
  canvas_.setBrush({clWhite, BrushStyle::Solid});
  canvas_.rectangle(box);

  int symbol = legend.symbolWidth > 0 ? legend.symbolWidth + kGap : 0;
  // Must match the item width in measure(), or the items would not fit the frame sized there.
  int itemWidth = symbol + textWidth_ + (rightWidth_ > 0 ? kGap + rightWidth_ : 0);
  // The grid may have more cells than items or fewer: 7 items in 3 columns show fully in 3 rows,
  // but only 6 show in 2.
  int shown = std::min(int(items_.size()), rows * columns);
  for (int k = 0; k < shown; ++k) {
    // Items run along the rows: in 3 columns, item 4 goes to column 1, row 1.
    int col = k % columns, row = k / columns;
    if (columns == 1) row = k;
    int x = box.left + kPad + col * (itemWidth + kGap * 2);
    int y = box.top + kPad + row * itemHeight_;
    const Item& item = items_[size_t(k)];
    if (legend.symbolWidth > 0) drawSymbol(item, {x, y + 2, x + legend.symbolWidth, y + itemHeight_ - 2});
    canvas_.setFont(legend.font);
    // Set again for each item because drawing a symbol changes the brush.
    canvas_.setBrush({clWhite, BrushStyle::Clear});
    int textTop = y + kItemLead / 2 + 1;
    canvas_.textOut(x + symbol, textTop, item.text);
    if (!item.right.empty()) {
      // Ends at the item's right edge, so values of different widths line up on the right.
      canvas_.textOut(x + itemWidth - canvas_.textWidth(item.right), textTop, item.right);
    }
  }
}

// Draws a small sample of the series' kind inside r, leaving the canvas with its own pen and
// brush.
void LegendPainter::drawSymbol(const Item& item, const Rect& r) {
  const ChartSeries& s = *item.series;
  Color colour = chart_.seriesColor(item.seriesIndex);
  if (item.point != SIZE_MAX) colour = colorToRgb(s.pointColor(item.point, colour));
  Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  switch (s.kind) {
    case SeriesKind::FastLine: {
      // clDefault means the line has no colour of its own and takes the item's.
      Color pen = s.linePen.color == clDefault ? colour : s.linePen.color;
      canvas_.setPen({pen, s.linePen.width, s.linePen.style});
      canvas_.moveTo(r.left, centre.y);
      canvas_.lineTo(r.right, centre.y);
      break;
    }
    case SeriesKind::Line:
      // A flat line is a stroke in the item's colour. In 3D it is a filled box instead, and the
      // line pen's colour goes to the outline.
      if (!chart_.view3d.on) {
        canvas_.setPen({colour, s.linePen.width, s.linePen.style});
        canvas_.moveTo(r.left, centre.y);
        canvas_.lineTo(r.right, centre.y);
      } else {
        Color pen = s.linePen.color == clDefault ? outlineOf(s, colour) : s.linePen.color;
        fillBox(canvas_, r, colour, BrushStyle::Solid, {pen, 1, s.linePen.style});
      }
      break;
    case SeriesKind::Point: {
      // The size is a half-width, so half the height of r is the most that stays within the row.
      int size = std::min(s.pointSize, r.height() / 2);
      drawPointShape(canvas_, s.pointShape, centre, size, colour, outlineOf(s, colour));
      break;
    }
    case SeriesKind::Pie: fillBox(canvas_, r, colour, BrushStyle::Solid, {clBlack, 1, PenStyle::Solid}); break;
    // The remaining kinds keep the series' hatch, so the symbol matches their filled areas.
    default: fillBox(canvas_, r, colour, s.hatch, {outlineOf(s, colour), 1, PenStyle::Solid}); break;
  }
}

}  // namespace zp::chartpaint
