// Chart: an off-screen chart drawn through a Canvas. A chart has a size and
// background, margins, a title and a footer, a legend, a 3D view and any
// number of series of seven kinds (bar, horizontal bar, area, line, fast
// line, point, pie). Settings are plain members read when the chart draws,
// so a chart can be configured, inspected and then drawn.
//
// Layout: the title sits at the top and the footer at the bottom, centred;
// the legend takes a side (or a band above or below); the rest holds the
// plot with its axes, or the pie. Bottom-axis labels are measured as one
// line: labels of several lines (broken by CR) reach into the room below
// the axis, which a caller reserves with a footer of the right height.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "platform/chart/chart_series.h"
#include "platform/gui/canvas.h"
#include "platform/gui/font.h"
#include "platform/sys/export.h"

namespace zp {

// A setting the chart cannot draw with (a size below one pixel, a kind it does not know).
class ZEL_EXPORT ChartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZEL_EXPORT ChartTitle {
  bool visible = true;
  std::string text;  // GBK; lines broken by CR
  Font font;
};

enum class LegendAlignment : uint8_t { Left, Right, Top, Bottom };
// What the legend shows on the right of each label.
enum class LegendTextStyle : uint8_t { Plain, RightValue, RightPercent };
// What the legend lists: Auto lists the points of a lone series and the series otherwise.
enum class LegendContent : uint8_t { Auto, Series, Points };

struct ZEL_EXPORT ChartLegend {
  bool visible = true;
  LegendAlignment alignment = LegendAlignment::Right;
  int topPos = 10;        // left and right legends: top edge, percent of the chart height
  int symbolWidth = 20;   // pixels; 0 shows no symbol
  Color shadowColor = clGray;
  int shadowSize = 3;
  LegendTextStyle textStyle = LegendTextStyle::Plain;
  LegendContent content = LegendContent::Auto;
  Font font;
};

struct ZEL_EXPORT ChartView3D {
  bool on = true;
  bool orthogonal = true;    // false: pies are seen from above at a slant
  int depthPercent = 15;     // depth of the 3D box, percent of the plot's smaller side
  bool walls = true;
  Color backWall = clWhite;
  Color bottomWall = clWhite;
  Color leftWall = clSilver;
};

// Room left free around the chart's contents, in percent of its width (left, right)
// or height (top, bottom).
struct ZEL_EXPORT ChartMargins {
  int left = 3;
  int top = 4;
  int right = 3;
  int bottom = 4;
};

class ZEL_EXPORT Chart {
 public:
  Chart(int width, int height, Color background = clWhite);

  int width() const { return width_; }
  int height() const { return height_; }
  void setSize(int width, int height);

  Color background = clWhite;
  bool border = true;  // a one-pixel black frame round the chart
  ChartMargins margins;
  ChartTitle title;
  ChartTitle footer;
  ChartLegend legend;
  ChartView3D view3d;
  Font axisFont;   // the labels of both axes
  Pen gridPen{clGray, 1, PenStyle::Dot};

  // The series in the order they were added; references stay valid.
  ChartSeries& addSeries(SeriesKind kind);
  const std::deque<ChartSeries>& series() const { return series_; }
  std::deque<ChartSeries>& series() { return series_; }

  // The colour series i is drawn in: its own, else the automatic colour of its place.
  Color seriesColor(size_t i) const;
  static Color automaticColor(size_t i);

  // Draws the whole chart into r (right and bottom exclusive) of the canvas;
  // the chart's own size does not matter then. The canvas's pen, brush,
  // font and clip are put back afterwards.
  void draw(Canvas& canvas, const Rect& r) const;
  // A bitmap of the chart's size with the chart drawn on it.
  Bitmap toBitmap() const;
  // ChartError unless a picture of that size can be made: each side 1 to
  // Bitmap::maxSide pixels, and at most maxPixels in all.
  static void checkSize(int width, int height);
  static constexpr long long maxPixels = 1LL << 26;

 private:
  int width_;
  int height_;
  std::deque<ChartSeries> series_;
};

}  // namespace zp
