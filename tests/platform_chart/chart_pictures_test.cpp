// Pictures of the engine's own charts compared with reference PNGs. Run with
// ZEL_UPDATE_REFERENCE set to rewrite the references after a deliberate
// change (and look at them).
#include <gtest/gtest.h>

#include "platform/chart/chart.h"
#include "tests/support/reference_picture.h"

namespace {

using namespace zp;

// Adds one series whose values take the quarter labels in order. A fifth value is labelled as the
// whole year, and the modulo starts again at the first quarter for a sixth, which keeps the index
// inside the array.
void addQuarterSeries(Chart& chart, SeriesKind kind, const char* title, std::initializer_list<double> values) {
  ChartSeries& s = chart.addSeries(kind);
  s.title = title;
  const char* labels[] = {"一季度", "二季度", "三季度", "四季度", "全年"};
  size_t j = 0;
  for (double v : values) s.addValue(v, labels[j++ % 5]);
}

// The negative values fall in different quarters, -40 in the third and -12 in the fourth, so each
// of those groups has one bar above zero and one below it.
TEST(ChartPictures, BarsWithNegativeValuesAndMarks) {
  Chart chart(640, 400);
  chart.title.text = "各部门利润（万元）";
  addQuarterSeries(chart, SeriesKind::Bar, "销售部", {120, 85.5, -40, 150});
  addQuarterSeries(chart, SeriesKind::Bar, "生产部", {60, 95, 30, -12});
  for (ChartSeries& s : chart.series()) {
    s.marks.visible = true;
    s.marks.transparent = false;
  }
  reftest::expectLikeReference(chart.toBitmap(), "platform_chart", "bars_negative.png");
}

TEST(ChartPictures, HorizontalBarsInRowsOfDepth) {
  Chart chart(640, 400);
  chart.title.text = "库存周转";
  addQuarterSeries(chart, SeriesKind::HorizBar, "原材料", {12, 18, 9, 22});
  addQuarterSeries(chart, SeriesKind::HorizBar, "产成品", {8, 11, 15, 6});
  // Set on the first series only; the second keeps its default.
  chart.series()[0].multiBar = MultiBar::None;
  chart.legend.alignment = LegendAlignment::Bottom;
  reftest::expectLikeReference(chart.toBitmap(), "platform_chart", "hbars_rows.png");
}

// Five values per series bring the whole-year label into use. The stairs and the wider pen each go
// to one series, so the picture covers both settings side by side.
TEST(ChartPictures, FlatStairsAndFastLines) {
  Chart chart(640, 400);
  chart.view3d.on = false;
  chart.title.text = "汇率走势";
  addQuarterSeries(chart, SeriesKind::Line, "美元", {7.1, 7.25, 7.18, 7.3, 7.22});
  addQuarterSeries(chart, SeriesKind::FastLine, "欧元", {7.8, 7.7, 7.95, 7.9, 7.85});
  chart.series()[0].stairs = true;
  chart.series()[1].linePen.width = 2;
  chart.legend.alignment = LegendAlignment::Top;
  reftest::expectLikeReference(chart.toBitmap(), "platform_chart", "flat_lines.png");
}

// The values add up to 100, so each percentage mark should read like its value, 45 as 45%, which
// makes the reference easy to check by eye. 45 is also the single largest value, leaving no tie
// for explodeBiggest.
TEST(ChartPictures, ExplodedPieWithPercentMarks) {
  Chart chart(640, 400);
  chart.title.text = "费用构成";
  chart.view3d.orthogonal = false;
  chart.view3d.depthPercent = 25;
  ChartSeries& s = chart.addSeries(SeriesKind::Pie);
  const char* names[] = {"工资", "房租", "水电", "差旅", "办公", "其他"};
  double values[] = {45, 20, 6, 12, 9, 8};
  const Color colours[] = {clRed, clAqua, clGreen, clFuchsia, clNavy, clBlue};
  // One index runs through names, values and colours, so the three arrays and the bound of 6 must
  // change together.
  for (int i = 0; i < 6; ++i) s.addValue(values[i], names[i], colours[i]);
  s.explodeBiggest = 15;
  s.marks.visible = true;
  s.marks.transparent = false;
  s.marks.style = MarksStyle::Percent;
  chart.legend.textStyle = LegendTextStyle::RightValue;
  reftest::expectLikeReference(chart.toBitmap(), "platform_chart", "pie_exploded.png");
}

}  // namespace
