// Drawing helpers the parts of a chart share: shades, hatched fills, number
// texts, mark boxes that keep clear of one another, and the legend. Internal
// to platform/chart.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/chart/chart.h"
#include "platform/sys/export.h"

namespace zp::chartpaint {

// c darkened: factor 1 leaves it, 0 makes it black.
ZEL_EXPORT Color shade(Color c, double factor);
// The colour a face turned away from the light is drawn in.
ZEL_EXPORT Color sideShade(Color c, bool darken);
ZEL_EXPORT Color outlineOf(const ChartSeries& s, Color fill);

// A polygon filled with `fill` (hatch lines in black over it unless solid),
// outlined with `outline` (clear: no outline).
ZEL_EXPORT void fillPolygon(Canvas& canvas, std::span<const Point> points, Color fill, BrushStyle hatch, const Pen& outline);
ZEL_EXPORT void fillBox(Canvas& canvas, const Rect& r, Color fill, BrushStyle hatch, const Pen& outline);

// A point's shape of half-width `size` centred on (cx, cy); with depth > 0 a
// rectangle becomes a small box whose top and right faces show.
ZEL_EXPORT void drawPointShape(Canvas& canvas, PointShape shape, Point centre, int size, Color fill, Color outline,
                    int depth = 0, bool darken = false);

// "#,##0.###": thousands grouped, at most three decimals, no trailing zeros.
ZEL_EXPORT std::string formatValue(double value);
// The value's share of total, "##0.##%".
ZEL_EXPORT std::string formatPercent(double value, double total);
// Text with fixed decimals and grouped thousands, for axis labels.
ZEL_EXPORT std::string formatFixed(double value, int decimals);

// Pixel height of one line of text in font.
ZEL_EXPORT int lineHeight(Canvas& canvas, const Font& font);
// Width and height of text whose lines are broken by CR.
ZEL_EXPORT Size textBlock(Canvas& canvas, const Font& font, const std::string& text);
// Lines broken by CR, each centred on cx, the first line's top at y.
ZEL_EXPORT void drawCentredLines(Canvas& canvas, const Font& font, const std::string& text, int cx, int y);

// A value scale with round steps: labels at min, min + step, ... max.
struct ZEL_EXPORT Scale {
  double min = 0;
  double max = 1;
  double step = 1;
  int decimals = 0;
};
// A scale over lo..hi with at most maxSteps steps (at least 1).
ZEL_EXPORT Scale niceScale(double lo, double hi, int maxSteps);

// Places mark boxes so that none covers another: a box that would overlap a
// placed one moves away from its anchor (up, or down for `downwards`).
class ZEL_EXPORT MarkPlacer {
 public:
  explicit MarkPlacer(Rect limits) : limits_(limits) {}
  Rect place(Rect box, bool downwards);
  void reserve(const Rect& box) { placed_.push_back(box); }

 private:
  bool overlaps(const Rect& box) const;
  Rect limits_;
  std::vector<Rect> placed_;
};

// The box a mark's text needs (padding and frame included), at the origin.
ZEL_EXPORT Size markSize(Canvas& canvas, const ChartMarks& marks, const Font& font, const std::string& text);
ZEL_EXPORT void drawMark(Canvas& canvas, const ChartMarks& marks, const Font& font, const Rect& box, const std::string& text);
// The text a mark of point i shows.
ZEL_EXPORT std::string markText(const ChartSeries& s, size_t i);

// The legend: measures itself, then draws into the room it asked for.
class ZEL_EXPORT LegendPainter {
 public:
  LegendPainter(const Chart& chart, Canvas& canvas);
  bool empty() const { return items_.empty(); }
  // Takes the legend's room from `area` (a side or a band) and draws it there.
  void drawAndShrink(Rect& area, const Rect& chartRect);

 private:
  struct ZEL_EXPORT Item {
    const ChartSeries* series;
    size_t seriesIndex;
    size_t point;  // SIZE_MAX: the item stands for the whole series
    std::string text;
    std::string right;
  };
  void drawSymbol(const Item& item, const Rect& r);
  Size measure(int& columns, int& rows, int maxWidth, int maxHeight);

  const Chart& chart_;
  Canvas& canvas_;
  std::vector<Item> items_;
  int itemHeight_ = 0;
  int textWidth_ = 0;
  int rightWidth_ = 0;
};

// The plot of the non-pie kinds, and the pie.
ZEL_EXPORT void drawCartesian(const Chart& chart, Canvas& canvas, const Rect& area);
ZEL_EXPORT void drawPie(const Chart& chart, Canvas& canvas, const Rect& area);

}  // namespace zp::chartpaint
