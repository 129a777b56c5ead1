// A series of a chart: its kind, look and points. Settings are plain members
// that the chart reads when it draws; points are added with addValue.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/color.h"
#include "platform/gui/pen_brush.h"
#include "platform/sys/export.h"

namespace zp {

enum class SeriesKind : uint8_t { Bar, HorizBar, Area, Line, FastLine, Point, Pie };

// How several bar series share a category: each its own row in depth (or,
// without depth, drawn over one another), or side by side in one row.
enum class MultiBar : uint8_t { None, Side };

// The seven shapes of point series.
enum class PointShape : uint8_t { Rectangle, Circle, Triangle, DownTriangle, Cross, DiagCross, Star };

// What the marks of a series show: the value, its share of the series total, or the label.
enum class MarksStyle : uint8_t { Value, Percent, Label };

// Order in which pie slices are drawn.
enum class ValueOrder : uint8_t { None, Ascending, Descending };

// The small text boxes that show a value next to its bar, point or slice.
struct ZEL_EXPORT ChartMarks {
  bool visible = false;
  bool transparent = true;      // false: the box is filled with `background`
  MarksStyle style = MarksStyle::Value;
  Color background = clYellow;
  Pen frame{clBlack, 1, PenStyle::Solid};
  Pen leader{clBlack, 1, PenStyle::Solid};  // the line from a pie slice to its mark
};

struct ZEL_EXPORT ChartPoint {
  double value = 0;
  std::string label;       // GBK
  Color color = clDefault;  // clDefault: the series colour
};

struct ZEL_EXPORT ChartSeries {
  explicit ChartSeries(SeriesKind seriesKind) : kind(seriesKind) {}

  SeriesKind kind;
  std::string title;        // GBK; the legend of a multi-series chart shows it
  Color color = clDefault;  // clDefault: the chart's automatic colour for the series' place
  BrushStyle hatch = BrushStyle::Solid;  // bars and areas; hatch lines are drawn in black
  // Outlines in black; otherwise bars, areas and points are outlined in a
  // darker shade of their fill.
  bool blackOutline = false;
  bool darken3D = true;     // faces turned away from the light are drawn darker
  ChartMarks marks;

  MultiBar multiBar = MultiBar::Side;  // bars; the first bar series decides for all
  bool stairs = false;                 // lines: steps instead of slopes
  bool invertedStairs = false;         // steps that rise before they run
  Pen linePen{clDefault, 1, PenStyle::Solid};  // lines; clDefault: the series colour

  PointShape pointShape = PointShape::Rectangle;
  int pointSize = 4;                   // half the width of a point's shape, in pixels
  bool pointDarken3D = true;

  int explodeBiggest = 0;              // pie: the biggest slice moves out by this percent of the radius
  bool darkenPie = true;               // pie: its sides darker than its top
  ValueOrder valueOrder = ValueOrder::None;
  bool circled = false;                // pie: round even when its room is not square
  int rotation = 0;                    // pie: degrees the first slice starts past 3 o'clock, anticlockwise
  bool leaderLines = true;             // pie: marks are joined to their slices

  std::vector<ChartPoint> points;

  void addValue(double value, std::string label = {}, Color pointColor = clDefault) {
    points.push_back({value, std::move(label), pointColor});
  }
  // The colour of point i: its own, else the series colour (given resolved).
  Color pointColor(size_t i, Color seriesColor) const {
    return points[i].color == clDefault ? seriesColor : points[i].color;
  }
};

}  // namespace zp
