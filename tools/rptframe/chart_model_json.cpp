// The configured chart as JSON: titles, legend, 3D view and series with
// their points, colours as numbers with red in the low byte.
#include "tools/rptframe/chart_model_json.h"

namespace rpttool {

namespace {

// Writes a configured chart as one JSON object, turning its enumerations into fixed lower-case
// words. writeChartModel lays out the object and leaves the title and each series to helpers that
// write a complete nested value. The order of the writer calls is the order of the output, so each
// key must be followed by exactly one value. Texts go through the given encoding and colours
// through one conversion function. The chart is only read.
const char* kindName(zp::SeriesKind kind) {
  switch (kind) {
    case zp::SeriesKind::Bar: return "bar";
    case zp::SeriesKind::HorizBar: return "hbar";
    case zp::SeriesKind::Area: return "area";
    case zp::SeriesKind::Line: return "line";
    case zp::SeriesKind::FastLine: return "fastline";
    case zp::SeriesKind::Point: return "point";
    case zp::SeriesKind::Pie: return "pie";
  }
  return "bar";
}

// The switch has no default label, so a compiler can warn when a new brush style is missing here.
// The return after it covers a value outside the enumeration.
const char* hatchName(zp::BrushStyle hatch) {
  switch (hatch) {
    case zp::BrushStyle::Solid: return "solid";
    case zp::BrushStyle::BDiagonal: return "bdiagonal";
    case zp::BrushStyle::Horizontal: return "horizontal";
    case zp::BrushStyle::FDiagonal: return "fdiagonal";
    case zp::BrushStyle::Vertical: return "vertical";
    case zp::BrushStyle::Cross: return "cross";
    case zp::BrushStyle::DiagCross: return "diagcross";
    case zp::BrushStyle::Clear: return "clear";
  }
  return "solid";
}

// Solid and InsideFrame both leave the switch and share the final return, so the output does not
// tell them apart. Series lines and the outlines of marks both use these words.
const char* chartPenStyleName(zp::PenStyle style) {
  switch (style) {
    case zp::PenStyle::Dot: return "dot";
    case zp::PenStyle::DashDot: return "dashdot";
    case zp::PenStyle::Dash: return "dash";
    case zp::PenStyle::DashDotDot: return "dashdotdot";
    case zp::PenStyle::Clear: return "clear";
    case zp::PenStyle::Solid:
    case zp::PenStyle::InsideFrame: break;
  }
  return "solid";
}

// A value outside the enumeration reads as rectangle, the word of the first case.
const char* shapeName(zp::PointShape shape) {
  switch (shape) {
    case zp::PointShape::Rectangle: return "rectangle";
    case zp::PointShape::Circle: return "circle";
    case zp::PointShape::Triangle: return "triangle";
    case zp::PointShape::DownTriangle: return "downtriangle";
    case zp::PointShape::Cross: return "cross";
    case zp::PointShape::DiagCross: return "diagcross";
    case zp::PointShape::Star: return "star";
  }
  return "rectangle";
}

const char* marksStyleName(zp::MarksStyle style) {
  switch (style) {
    case zp::MarksStyle::Value: return "value";
    case zp::MarksStyle::Percent: return "percent";
    case zp::MarksStyle::Label: return "label";
  }
  return "value";
}

// Plain has no word of its own value: it leaves the switch and is written as label, while the two
// Right styles name the figure they show.
const char* legendTextName(zp::LegendTextStyle style) {
  switch (style) {
    case zp::LegendTextStyle::RightValue: return "value";
    case zp::LegendTextStyle::RightPercent: return "percent";
    case zp::LegendTextStyle::Plain: break;
  }
  return "label";
}

// An alignment outside the four cases is written as right.
const char* alignmentName(zp::LegendAlignment alignment) {
  switch (alignment) {
    case zp::LegendAlignment::Left: return "left";
    case zp::LegendAlignment::Right: return "right";
    case zp::LegendAlignment::Top: return "top";
    case zp::LegendAlignment::Bottom: return "bottom";
  }
  return "right";
}

// Every colour in the output passes through here, so titles, series, marks and points all use the
// same number form.
int64_t colourNumber(zp::Color c) { return int64_t(zp::colorToRgb(c)); }

// Writes a whole object, so the caller must have written the key just before. The text and the
// font name are encoded; the size and colour are plain numbers.
void writeTitle(JsonWriter& json, const Encoding& enc, const zp::ChartTitle& title) {
  json.beginObject();
  json.key("visible").boolean(title.visible);
  json.key("text").string(enc.out(title.text));
  json.key("fontName").string(enc.out(title.font.name()));
  json.key("fontSize").integer(title.font.size());
  json.key("color").integer(colourNumber(title.font.color()));
  json.endObject();
}

// The caller must pass an index below the number of series, since it is not checked here. The
// index is needed as well as the series because the chart works out the colour by position.
void writeSeries(JsonWriter& json, const Encoding& enc, const zp::Chart& chart, size_t i) {
  const zp::ChartSeries& s = chart.series()[i];
  // Fetched once, because it is written for the series and also handed to pointColor for each
  // point below.
  zp::Color colour = chart.seriesColor(i);
  json.beginObject();
  json.key("kind").string(kindName(s.kind));
  json.key("title").string(enc.out(s.title));
  json.key("color").integer(colourNumber(colour));
  json.key("hatch").string(hatchName(s.hatch));
  json.key("lineStyle").string(chartPenStyleName(s.linePen.style));
  json.key("penWidth").integer(s.linePen.width);
  json.key("pointShape").string(shapeName(s.pointShape));
  json.key("pointSize").integer(s.pointSize);
  // The marks form an object of their own inside the series, and it must be closed before the
  // points begin.
  json.key("marks").beginObject();
  json.key("visible").boolean(s.marks.visible);
  json.key("style").string(marksStyleName(s.marks.style));
  json.key("background").integer(colourNumber(s.marks.background));
  json.key("outlineStyle").string(chartPenStyleName(s.marks.frame.style));
  json.endObject();
  json.key("points").beginArray();
  // Points keep their order in the series. A series without points gives an empty array, not a
  // missing member.
  for (size_t j = 0; j < s.points.size(); ++j) {
    json.beginObject();
    json.key("label").string(enc.out(s.points[j].label));
    json.key("value").number(s.points[j].value);
    // The point's colour is asked for with the series colour passed along, so the number written
    // is the resolved one.
    json.key("color").integer(colourNumber(s.pointColor(j, colour)));
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

}  // namespace

// Writes exactly one JSON value, which lets runChart call it straight after writing the key chart.
void writeChartModel(JsonWriter& json, const Encoding& enc, const zp::Chart& chart) {
  json.beginObject();
  json.key("title");
  writeTitle(json, enc, chart.title);
  // The footer is written by hand and not with writeTitle, since it carries fewer members: no font
  // name and no colour.
  json.key("footer").beginObject();
  json.key("visible").boolean(chart.footer.visible);
  json.key("text").string(enc.out(chart.footer.text));
  json.key("fontSize").integer(chart.footer.font.size());
  json.endObject();
  const zp::ChartLegend& legend = chart.legend;
  json.key("legend").beginObject();
  json.key("visible").boolean(legend.visible);
  json.key("alignment").string(alignmentName(legend.alignment));
  json.key("topPos").integer(legend.topPos);
  json.key("symbolWidth").integer(legend.symbolWidth);
  json.key("textStyle").string(legendTextName(legend.textStyle));
  json.endObject();
  json.key("view3d").beginObject();
  json.key("on").boolean(chart.view3d.on);
  json.key("orthogonal").boolean(chart.view3d.orthogonal);
  json.key("depth").integer(chart.view3d.depthPercent);
  json.key("walls").boolean(chart.view3d.walls);
  json.endObject();
  json.key("series").beginArray();
  // Goes by index because writeSeries needs the position to get the colour. The array follows the
  // chart's own order and is empty for a chart without series.
  for (size_t i = 0; i < chart.series().size(); ++i) writeSeries(json, enc, chart, i);
  json.endArray();
  json.endObject();
}

}  // namespace rpttool
