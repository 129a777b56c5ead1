// A chart record mapped onto the chart engine: the fixed palette, grey sets
// and cycles, and the settings of each chart type in colour and monochrome.
#include <algorithm>
#include <cstdlib>

#include "platform/gui/system_colors.h"
#include "rptframe/chart/chart_image.h"

namespace rpt {

namespace {

using zp::BrushStyle;
using zp::Color;
using zp::PenStyle;
using zp::rgb;

// Points of a single series take entries from 0 upwards, multi-series charts take them in reverse
// through reversedIndex(). The divisor 20 is written out wherever the table is used and must
// change with its size. Entry 18 is also the substitute for a last pie slice.
constexpr Color kPalette[20] = {
    rgb(0xFF, 0x00, 0x00), rgb(0x00, 0xFF, 0xFF), rgb(0x00, 0x80, 0x00), rgb(0xFF, 0x00, 0xFF),
    rgb(0x00, 0x00, 0x80), rgb(0x00, 0x00, 0xFF), rgb(0x80, 0x80, 0x00), rgb(0xC0, 0xDC, 0xC0),
    rgb(0x80, 0x00, 0x80), rgb(0xA6, 0xCA, 0xF0), rgb(0x00, 0x80, 0x80), rgb(0xFF, 0xFF, 0x00),
    rgb(0x80, 0x80, 0x80), rgb(0xFF, 0xFB, 0xF0), rgb(0xC0, 0xC0, 0xC0), zp::clBackground,
    rgb(0x80, 0x00, 0x00), zp::clActiveCaption, rgb(0x00, 0xFF, 0x00), rgb(0x00, 0x00, 0x00),
};
// Greys of monochrome lines and of the first four point shapes; kGreyC, with black in place of
// white, serves fast lines and the other shapes.
constexpr Color kGreyA[3] = {rgb(0xC0, 0xC0, 0xC0), rgb(0xFF, 0xFF, 0xFF), rgb(0x80, 0x80, 0x80)};
constexpr Color kGreyC[3] = {rgb(0x00, 0x00, 0x00), rgb(0xC0, 0xC0, 0xC0), rgb(0x80, 0x80, 0x80)};
constexpr Color kGreyD[4] = {rgb(0xBD, 0xBD, 0xBD), rgb(0xFF, 0xFF, 0xFF), rgb(0x7F, 0x7F, 0x7F),
                             rgb(0xE1, 0xE1, 0xE1)};
// Monochrome bars and areas change hatch every two series while the fill alternates between silver
// and white, which makes 14 distinct looks.
constexpr BrushStyle kHatches[7] = {BrushStyle::Solid,     BrushStyle::BDiagonal, BrushStyle::Horizontal,
                                    BrushStyle::FDiagonal, BrushStyle::Vertical,  BrushStyle::Cross,
                                    BrushStyle::DiagCross};
constexpr PenStyle kLineStyles[6] = {PenStyle::Solid, PenStyle::Dot,        PenStyle::DashDot,
                                     PenStyle::Dash,  PenStyle::DashDotDot, PenStyle::Clear};
// The order matters: configureMultiSeries() tests the index itself, for the circle at 1 and for
// the crosses and star from 4 on.
constexpr zp::PointShape kShapes[7] = {zp::PointShape::Rectangle, zp::PointShape::Circle,
                                       zp::PointShape::Triangle,  zp::PointShape::DownTriangle,
                                       zp::PointShape::Cross,     zp::PointShape::DiagCross,
                                       zp::PointShape::Star};

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr Color kSilver = rgb(0xC0, 0xC0, 0xC0);
constexpr Color kGrey = rgb(0x80, 0x80, 0x80);
constexpr Color kRed = rgb(0xFF, 0, 0);
constexpr Color kYellow = rgb(0xFF, 0xFF, 0);
constexpr const char* kFace = "宋体";
constexpr int kTitleSize = 13;
constexpr int kLegendSize = 11;
constexpr int kPieExplode = 15;

// The values are those of ChartType in the record and are cast directly to zp::SeriesKind. Tests
// such as <= kLine and >= kFastLine also depend on this order.
enum Type { kBar, kHorizBar, kArea, kLine, kFastLine, kPoint, kPie };

// Entry of series s of n over a table of m entries: the last series takes
// entry 0 and the first entry n - 1 (with up to m series).
int reversedIndex(int s, int n, int m) { return std::abs(s % m - (n - 1) % m); }

// w(k) of the fast-line pen widths.
int fastLineWidth(int k) { return k < 2 ? k + 1 : 2 * k; }

zp::Font chartFont(int points, Color colour = kBlack) {
  zp::Font font(kFace, 0);
  font.setSize(points);
  font.setColor(colour);
  return font;
}

// Position 0 and any value above 3 put the legend on the right.
zp::LegendAlignment alignmentOf(uint8_t legendPos) {
  switch (legendPos) {
    case 1: return zp::LegendAlignment::Left;
    case 2: return zp::LegendAlignment::Top;
    case 3: return zp::LegendAlignment::Bottom;
    default: return zp::LegendAlignment::Right;
  }
}

// The range check comes before the cast, so a type above kPie never becomes a series kind.
zp::SeriesKind kindOf(uint8_t chartType) {
  if (chartType > kPie) throw ChartSeriesError("chart type " + std::to_string(chartType) + " has no series kind");
  return zp::SeriesKind(chartType);
}

void setWalls(zp::ChartView3D& view) {
  view.walls = true;
  view.backWall = kWhite;
  view.bottomWall = kWhite;
  view.leftWall = kSilver;
}

void setLegend(zp::ChartLegend& legend, uint8_t legendPos, int topPos, int symbolWidth) {
  legend.visible = true;
  legend.alignment = alignmentOf(legendPos);
  legend.topPos = topPos;
  legend.symbolWidth = symbolWidth;
  legend.shadowColor = kGrey;
  legend.font = chartFont(kLegendSize);
}

// Replaces the labels in the record itself, so it has to run before the series are given their
// labels. Horizontal bars and pies keep theirs unwrapped.
void wrapLabels(TChartDataRec& r, zp::Chart& chart) {
  bool wraps = r.LabelWrap >= 1 && r.LabelWrap <= 3 && r.ChartType != kHorizBar && r.ChartType != kPie;
  if (!wraps) return;
  int tallest = 1;
  for (size_t j = 0; j < r.LabelCount; ++j) {
    int lines = 0;
    r.Labels.at(j) = WrapChartLabel(r.Labels.at(j), r.LabelWrap, lines);
    tallest = std::max(tallest, lines);
  }
  // The footer holds one blank whose font size is multiplied by the line count of the tallest
  // label: with three lines it is three times as large.
  if (tallest > 1) {
    chart.footer.visible = true;
    chart.footer.text = " ";
    chart.footer.font.setSize(chart.footer.font.size() * tallest);
  }
}

// Marks of types 0 to 3, shown when MarksMode is 0.
void setValueMarks(zp::ChartSeries& series, Color seriesColour, bool colour, int s, bool line) {
  zp::ChartMarks& marks = series.marks;
  marks.visible = true;
  marks.transparent = false;
  marks.style = zp::MarksStyle::Value;
  if (colour) {
    marks.background = kYellow;
    // The frame keeps the series' colour and changes its line style when the 20 palette colours
    // have been used up, first at series 20.
    marks.frame = {seriesColour, 1, kLineStyles[(s / 20) % 6]};
  } else {
    marks.background = seriesColour;
    // The style advances after each full cycle of the other features: 3 greys for lines, 14 pairs
    // of fill and hatch for the rest. Series 14 of a bar chart is thus the first with a dotted
    // frame.
    marks.frame.style = kLineStyles[line ? (s / 3) % 6 : (s / 14) % 6];
    if (!line) marks.frame.color = kBlack;
  }
}

// Styles series s without adding values. In colour the palette tells series apart; in monochrome
// short cycles of grey, hatch, line style, width or shape are combined, each slower one advancing
// when the faster one has run through.
void configureMultiSeries(const TChartDataRec& r, bool colour, zp::Chart& chart, zp::ChartSeries& series, int s) {
  const int n = r.SeriesCount;
  const bool marks = r.MarksMode == 0;
  series.blackOutline = false;
  series.title = r.SeriesNames.at(size_t(s));
  // With 3 series the entries are 2, 1, 0. With 25, (n - 1) % 20 is 4, so series 0 to 4 take
  // entries 4 down to 0 and series 5 takes 1.
  Color paletteColour = kPalette[reversedIndex(s, n, 20)];
  Color grey = s % 2 == 1 ? kWhite : kSilver;
  switch (r.ChartType) {
    case kBar:
    case kHorizBar:
      if (colour) {
        series.multiBar = r.StyleParam == 0 ? zp::MultiBar::Side : zp::MultiBar::None;
        series.hatch = BrushStyle::Solid;
        series.color = paletteColour;
      } else {
        series.multiBar = r.StyleParam == 0 ? zp::MultiBar::Side : zp::MultiBar::None;
        series.color = grey;
        series.hatch = kHatches[(s / 2) % 7];
      }
      break;
    case kArea:
      series.color = colour ? paletteColour : grey;
      // The hatches run backwards in pairs of series: with n = 5, series 0 and 1 take hatch 2,
      // series 2 and 3 hatch 1, and series 4 hatch 0.
      if (!colour) series.hatch = kHatches[std::abs((s / 2) % 7 - ((n - 1) / 2) % 7)];
      break;
    case kLine:
      series.darken3D = colour;
      // StyleParam 0 gives a plain line, 1 stairs and 2 inverted stairs, which need both flags.
      series.stairs = r.StyleParam > 0;
      series.invertedStairs = r.StyleParam == 2;
      if (colour) {
        series.color = paletteColour;
        series.linePen.style = kLineStyles[(s / 20) % 6];
      } else {
        series.linePen.style = kLineStyles[(s / 3) % 6];
        // The grey is set only with marks, whose background is then taken from the series' colour.
        if (marks) series.color = kGreyA[reversedIndex(s, n, 3)];
      }
      break;
    case kFastLine:
      series.marks.visible = false;
      series.color = colour ? paletteColour : kGreyC[reversedIndex(s, n, 3)];
      // In colour, series 0 to 19 get width 1, 20 to 39 width 2, 40 to 59 width 4 and the next 20
      // width 6; in monochrome the width steps every 3 series.
      series.linePen.width = fastLineWidth(colour ? s / 20 : s / 3);
      break;
    case kPoint: {
      series.marks.visible = false;
      series.pointDarken3D = colour;
      // The shape changes once per full round of colours, so series 20 in colour and series 3 in
      // monochrome are the first circles.
      int k = colour ? (s / 20) % 7 : (s / 3) % 7;
      series.pointShape = kShapes[k];
      series.color = colour ? paletteColour : (k < 4 ? kGreyA : kGreyC)[reversedIndex(s, n, 3)];
      series.pointSize = k == 1 ? 7 : 4;
      break;
    }
    default: return;  // pies of a multi-series chart stay empty
  }
  // Comes after the switch because the marks use the colour that chart.seriesColor() reports,
  // which the cases above set.
  if (r.ChartType <= kLine && marks) {
    setValueMarks(series, chart.seriesColor(size_t(s)), colour, s, r.ChartType == kLine);
  }
}

// Sets legend and view, styles all series, then fills in their values. The legend lists series
// here, whereas configureSingle() leaves its content setting alone.
void configureMulti(const TChartDataRec& r, bool colour, zp::Chart& chart) {
  setLegend(chart.legend, r.LegendPos, 9, colour ? 30 : 45);
  chart.legend.content = zp::LegendContent::Series;
  chart.view3d.on = r.ChartType != kFastLine;
  if (r.ChartType != kFastLine) {
    setWalls(chart.view3d);
    chart.view3d.orthogonal = true;
    if (r.ChartType <= kLine) chart.view3d.depthPercent = 15;
    if (r.ChartType == kPoint) chart.view3d.depthPercent = 10;
  }
  auto& all = chart.series();
  for (int s = 0; s < r.SeriesCount; ++s) configureMultiSeries(r, colour, chart, all[size_t(s)], s);
  if (r.ChartType == kPie) return;
  for (int s = 0; s < r.SeriesCount; ++s) {
    for (size_t j = 0; j < r.LabelCount; ++j) {
      // Values lie series after series: with 4 labels, point 1 of series 2 is Values 2 * 4 + 1 =
      // 9. Only series 0 carries the labels.
      double value = r.Values.at(size_t(s) * r.LabelCount + j);
      all[size_t(s)].addValue(value, s == 0 ? r.Labels.at(j) : std::string());
    }
  }
}

// Gives the colour of point j in a single series. A fast line gets clDefault because
// configureSingleSeries() sets its colour on the series and its pen.
Color singlePointColour(const TChartDataRec& r, bool colour, size_t j) {
  switch (r.ChartType) {
    case kFastLine: return zp::clDefault;
    case kPoint: return colour ? kRed : kSilver;
    case kPie: {
      // In a pie of 21 slices the last has j = 20, which would repeat entry 0, so it takes entry
      // 18; in monochrome the fifth of 5 slices takes grey 2 instead of 0. A pie of one slice is
      // also its own last and gets the substitute.
      bool last = j + 1 == r.LabelCount;
      // The last slice never takes the first slice's colour.
      if (colour) return last && j % 20 == 0 ? kPalette[18] : kPalette[j % 20];
      return last && j % 4 == 0 ? kGreyD[2] : kGreyD[j % 4];
    }
    default: return colour ? kPalette[j % 20] : kWhite;
  }
}

// Styles the only series; the colours of its points come later from singlePointColour(). MarksMode
// 0 switches value marks on for bars, areas and lines, while a pie has marks in every mode.
void configureSingleSeries(const TChartDataRec& r, bool colour, zp::Chart& chart, zp::ChartSeries& series) {
  switch (r.ChartType) {
    case kBar:
    case kHorizBar:
    case kArea:
    case kLine:
      if (r.ChartType == kLine) {
        series.darken3D = false;
        series.stairs = r.StyleParam > 0;
        series.invertedStairs = r.StyleParam == 2;
      }
      if (!colour) series.color = kWhite;
      series.blackOutline = !colour;
      if (r.MarksMode == 0) {
        setValueMarks(series, chart.seriesColor(0), colour, 0, r.ChartType == kLine);
        // Has to follow setValueMarks(), which in monochrome sets the background to the series'
        // colour; this replaces it with white.
        series.marks.background = colour ? kYellow : kWhite;
        series.marks.leader.color = kBlack;
      }
      break;
    case kFastLine:
      series.marks.visible = false;
      series.blackOutline = !colour;
      series.linePen.width = 2;
      series.linePen.color = colour ? kRed : kBlack;
      series.color = series.linePen.color;  // a fast line is all pen
      break;
    case kPoint:
      series.marks.visible = false;
      series.blackOutline = !colour;
      series.pointDarken3D = false;
      break;
    case kPie: {
      zp::ChartMarks& marks = series.marks;
      marks.visible = true;
      marks.transparent = false;
      // Mode 0 and any mode above 2 show percentages.
      marks.style = r.MarksMode == 1 ? zp::MarksStyle::Value
                    : r.MarksMode == 2 ? zp::MarksStyle::Label
                                       : zp::MarksStyle::Percent;
      marks.background = colour ? kYellow : kWhite;
      series.blackOutline = false;
      series.explodeBiggest = kPieExplode;
      series.darkenPie = true;
      series.valueOrder = zp::ValueOrder::None;
      series.circled = false;
      // For a pie StyleParam is the rotation, not the stairs choice it is for lines.
      series.rotation = r.StyleParam;
      series.leaderLines = true;
      break;
    }
    default: break;
  }
}

void configureSingle(const TChartDataRec& r, bool colour, zp::Chart& chart) {
  zp::ChartLegend& legend = chart.legend;
  // Fast lines, points and pies have a legend; bars, areas and lines do not.
  legend.visible = r.ChartType >= kFastLine;
  if (legend.visible) {
    setLegend(legend, r.LegendPos, r.ChartType == kPie ? 15 : 9, r.ChartType == kFastLine ? 0 : 20);
    if (r.ChartType == kPie) {
      // The legend complements the marks on the slices: percentages when the marks show values,
      // values when they show percentages or labels, and plain text for other modes.
      legend.textStyle = r.MarksMode == 1 ? zp::LegendTextStyle::RightPercent
                         : r.MarksMode == 0 || r.MarksMode == 2 ? zp::LegendTextStyle::RightValue
                                                                : zp::LegendTextStyle::Plain;
    }
  }
  zp::ChartView3D& view = chart.view3d;
  view.on = r.ChartType != kFastLine;
  view.orthogonal = r.ChartType != kFastLine && r.ChartType != kPie;
  view.depthPercent = r.ChartType == kPie ? 25 : r.ChartType == kPoint ? 7 : 15;
  if (r.ChartType == kPie) {
    view.walls = false;
  } else if (r.ChartType != kFastLine) {
    setWalls(view);
  }
  // Relies on ConfigureChart(), which adds one series even when the record's SeriesCount is 0.
  zp::ChartSeries& series = chart.series().front();
  configureSingleSeries(r, colour, chart, series);
  for (size_t j = 0; j < r.LabelCount; ++j) series.addValue(r.Values.at(j), r.Labels.at(j), singlePointColour(r, colour, j));
}

}  // namespace

// Resets the chart's series and basic layout, adds series of the record's kind, wraps labels and
// then hands over to the multi or single form. The record is not const because wrapping rewrites
// its labels.
void ConfigureChart(TChartDataRec& r, bool colour, zp::Chart& chart) {
  chart.setSize(r.Width, r.Height);
  chart.background = kWhite;
  chart.border = false;
  chart.margins = {0, 0, 1, 0};
  chart.series().clear();
  // A SeriesCount of 0 means the single form, which still needs one series to hold its points; a
  // count of 1 already takes the multi form below.
  int n = r.SeriesCount > 0 ? r.SeriesCount : 1;
  try {
    zp::SeriesKind kind = kindOf(r.ChartType);
    for (int s = 0; s < n; ++s) chart.addSeries(kind);
  } catch (const ChartSeriesError&) {
    // Passes on unchanged, while any other standard exception from adding a series is turned into
    // a ChartSeriesError with the same message, so callers have one type to catch for this step.
    throw;
  } catch (const std::exception& error) {
    throw ChartSeriesError(error.what());
  }
  // Must come before the configure calls below, which hand the labels to the series.
  wrapLabels(r, chart);
  chart.title.visible = true;
  chart.title.text = r.Title;
  chart.title.font = chartFont(kTitleSize);
  if (r.SeriesCount >= 1)
    configureMulti(r, colour, chart);
  else
    configureSingle(r, colour, chart);
}

}  // namespace rpt
