// How a chart record configures the chart: palette, greys, hatches, pen
// widths, label wrapping, and the failure flag of BuildChartTmpFile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gui/system_colors.h"
#include "rptframe/chart/chart_image.h"

namespace {

using namespace rpt;
using zp::BrushStyle;
using zp::rgb;

// Builds a complete record whose values count up from 1, row by row, so that series s at label j
// holds s * labels + j + 1 and a misplaced value shows up in a test.
TChartDataRec record(uint8_t type, uint8_t series, uint8_t labels) {
  TChartDataRec r;
  r.ChartType = type;
  r.Width = 400;
  r.Height = 300;
  r.Title = "测试";
  r.SeriesCount = series;
  r.LabelCount = labels;
  for (int s = 0; s < series; ++s) r.SeriesNames.push_back("系列" + std::to_string(s));
  for (int j = 0; j < labels; ++j) r.Labels.push_back("类" + std::to_string(j));
  // A series count of 0 stands for a single-series record, which still needs one row of values.
  r.Values.assign(size_t(std::max<int>(series, 1)) * labels, 1.0);
  for (size_t i = 0; i < r.Values.size(); ++i) r.Values[i] = double(i + 1);
  return r;
}

// Takes the record by value, so changes that ConfigureChart makes to it are lost here; a test that
// checks the wrapped labels has to call ConfigureChart itself.
zp::Chart configured(TChartDataRec r, bool colour) {
  zp::Chart chart(1, 1);
  ConfigureChart(r, colour, chart);
  return chart;
}

TEST(ChartConfig, ColourSeriesTakeThePaletteInReversedOrder) {
  zp::Chart chart = configured(record(0, 3, 4), true);
  ASSERT_EQ(chart.series().size(), 3u);
  // With three series, series s is expected to take entry 2 - s.
  EXPECT_EQ(chart.seriesColor(0), rgb(0x00, 0x80, 0x00));  // palette entry 2
  EXPECT_EQ(chart.seriesColor(1), rgb(0x00, 0xFF, 0xFF));  // entry 1
  EXPECT_EQ(chart.seriesColor(2), rgb(0xFF, 0x00, 0x00));  // entry 0
  EXPECT_EQ(chart.series()[0].multiBar, zp::MultiBar::Side);
  EXPECT_TRUE(chart.series()[0].marks.visible);
  EXPECT_EQ(chart.series()[0].marks.background, zp::clYellow);
  EXPECT_EQ(chart.series()[0].points[2].label, "类2");
  // The labels are expected on the first series alone; the others carry values with empty labels.
  EXPECT_EQ(chart.series()[1].points[2].label, "");
  EXPECT_EQ(chart.series()[1].points[2].value, 7.0);  // 1 * 4 + 2, counted from 1
  EXPECT_EQ(chart.legend.symbolWidth, 30);
}

TEST(ChartConfig, MonochromeBarsAlternateGreysAndStepThroughHatches) {
  TChartDataRec r = record(0, 6, 2);
  r.StyleParam = 1;
  zp::Chart chart = configured(r, false);
  const zp::Color silver = rgb(0xC0, 0xC0, 0xC0), white = rgb(0xFF, 0xFF, 0xFF);
  const zp::Color colours[] = {silver, white, silver, white, silver, white};
  // Six series make three pairs: a hatch lasts for a silver and a white bar before the next one
  // begins, so no two series look alike.
  const BrushStyle hatches[] = {BrushStyle::Solid,     BrushStyle::Solid,      BrushStyle::BDiagonal,
                                BrushStyle::BDiagonal, BrushStyle::Horizontal, BrushStyle::Horizontal};
  for (size_t s = 0; s < 6; ++s) {
    EXPECT_EQ(chart.seriesColor(s), colours[s]) << s;
    EXPECT_EQ(chart.series()[s].hatch, hatches[s]) << s;
    EXPECT_EQ(chart.series()[s].multiBar, zp::MultiBar::None);
    EXPECT_EQ(chart.series()[s].marks.background, colours[s]) << "marks take the series colour";
  }
  EXPECT_EQ(chart.legend.symbolWidth, 45);
}

TEST(ChartConfig, FastLinePenWidthsGrowEveryTwentySeriesInColourAndEveryThreeInMonochrome) {
  zp::Chart colour = configured(record(4, 80, 2), true);
  for (size_t s = 0; s < 80; ++s) {
    // Eighty series reach all four widths: 0 to 19 have 1, 20 to 39 have 2, 40 to 59 have 4 and 60
    // to 79 have 6.
    const int expected[] = {1, 2, 4, 6};
    EXPECT_EQ(colour.series()[s].linePen.width, expected[s / 20]) << s;
  }
  EXPECT_FALSE(colour.view3d.on);
  zp::Chart mono = configured(record(4, 9, 2), false);
  // Nine series cover three steps of three, ending at width 4.
  const int widths[] = {1, 1, 1, 2, 2, 2, 4, 4, 4};
  for (size_t s = 0; s < 9; ++s) EXPECT_EQ(mono.series()[s].linePen.width, widths[s]) << s;
  EXPECT_EQ(mono.seriesColor(8), rgb(0, 0, 0)) << "grey set C, reversed: the last series takes entry 0";
}

TEST(ChartConfig, MonochromeLinesPointsAndAreas) {
  TChartDataRec lines = record(3, 4, 3);
  // For this line chart, a StyleParam of 2 is expected to turn on both stairs and inverted stairs.
  lines.StyleParam = 2;
  zp::Chart chart = configured(lines, false);
  EXPECT_EQ(chart.series()[0].linePen.style, zp::PenStyle::Solid);
  EXPECT_EQ(chart.series()[3].linePen.style, zp::PenStyle::Dot);
  EXPECT_TRUE(chart.series()[0].stairs && chart.series()[0].invertedStairs);
  EXPECT_FALSE(chart.series()[0].darken3D);
  EXPECT_EQ(chart.seriesColor(3), rgb(0xC0, 0xC0, 0xC0)) << "grey A entry 0 for the last series, marks shown";

  zp::Chart points = configured(record(5, 4, 3), false);
  EXPECT_EQ(points.series()[3].pointShape, zp::PointShape::Circle);
  EXPECT_EQ(points.series()[3].pointSize, 7);
  EXPECT_EQ(points.series()[0].pointSize, 4);
  EXPECT_EQ(points.view3d.depthPercent, 10);

  zp::Chart areas = configured(record(2, 6, 3), false);
  // Areas run through the pairs in the opposite order to the bars: the first series gets the
  // horizontal hatch and the last two are solid.
  const BrushStyle hatches[] = {BrushStyle::Horizontal, BrushStyle::Horizontal, BrushStyle::BDiagonal,
                                BrushStyle::BDiagonal,  BrushStyle::Solid,      BrushStyle::Solid};
  for (size_t s = 0; s < 6; ++s) EXPECT_EQ(areas.series()[s].hatch, hatches[s]) << s;
}

TEST(ChartConfig, PieSlicesTakeThePaletteAndTheLastNeverMatchesTheFirst) {
  zp::Chart five = configured(record(6, 0, 5), true);
  // Slices take the palette forwards, unlike series: slice 0 has entry 0, the red that the last of
  // three series gets.
  const zp::Color first5[] = {rgb(0xFF, 0, 0), rgb(0, 0xFF, 0xFF), rgb(0, 0x80, 0), rgb(0xFF, 0, 0xFF), rgb(0, 0, 0x80)};
  for (size_t j = 0; j < 5; ++j) EXPECT_EQ(five.series()[0].points[j].color, first5[j]) << j;

  zp::Chart many = configured(record(6, 0, 21), true);
  // Slice 20 closes the circle beside slice 0, so it must not repeat the red of entry 0; the
  // expected green keeps the two apart.
  EXPECT_EQ(many.series()[0].points[20].color, rgb(0x00, 0xFF, 0x00)) << "palette entry 18";
  EXPECT_EQ(many.series()[0].points[19].color, rgb(0, 0, 0));
  EXPECT_EQ(many.series()[0].explodeBiggest, 15);
  EXPECT_EQ(many.view3d.depthPercent, 25);
  EXPECT_FALSE(many.view3d.orthogonal);
  EXPECT_EQ(many.legend.textStyle, zp::LegendTextStyle::RightValue);

  zp::Chart grey = configured(record(6, 0, 9), false);
  // The same rule in monochrome: slice 8 is the last of nine and again touches slice 0.
  EXPECT_EQ(grey.series()[0].points[8].color, rgb(0x7F, 0x7F, 0x7F)) << "grey D entry 2";
  EXPECT_EQ(grey.series()[0].points[5].color, rgb(0xFF, 0xFF, 0xFF));
}

TEST(ChartConfig, PieMarksAndLegendFollowTheMarksMode) {
  const struct {
    uint8_t mode;
    zp::MarksStyle marks;
    // The legend complements the marks: when the slices show percentages it lists values, and when
    // they show values it lists percentages. Label marks leave the values to the legend.
    zp::LegendTextStyle legend;
  } cases[] = {{0, zp::MarksStyle::Percent, zp::LegendTextStyle::RightValue},
               {1, zp::MarksStyle::Value, zp::LegendTextStyle::RightPercent},
               {2, zp::MarksStyle::Label, zp::LegendTextStyle::RightValue}};
  for (const auto& c : cases) {
    TChartDataRec r = record(6, 0, 3);
    r.MarksMode = c.mode;
    // For a pie, StyleParam is the rotation, checked below as 90.
    r.StyleParam = 90;
    zp::Chart chart = configured(r, true);
    EXPECT_EQ(chart.series()[0].marks.style, c.marks) << int(c.mode);
    EXPECT_EQ(chart.legend.textStyle, c.legend) << int(c.mode);
    EXPECT_EQ(chart.series()[0].rotation, 90);
  }
}

TEST(ChartConfig, SingleSeriesLegendOnlyForFastLinePointAndPie) {
  // Goes through all seven known chart types with a single series. The legend is expected from
  // type 4 upwards, and type 4 alone is flat.
  for (uint8_t type = 0; type <= 6; ++type) {
    zp::Chart chart = configured(record(type, 0, 3), true);
    EXPECT_EQ(chart.legend.visible, type >= 4) << int(type);
    EXPECT_EQ(chart.view3d.on, type != 4) << int(type);
  }
  zp::Chart fast = configured(record(4, 0, 3), false);
  EXPECT_EQ(fast.legend.symbolWidth, 0);
  // A lone monochrome fast line is expected at width 2, whereas the first of several starts at 1.
  EXPECT_EQ(fast.series()[0].linePen.width, 2);
  EXPECT_EQ(fast.series()[0].linePen.color, rgb(0, 0, 0));
}

TEST(ChartConfig, LabelsAreWrappedIntoTheCallersRecordWithARoomyFooter) {
  TChartDataRec r = record(0, 0, 2);
  // The second label has blanks at both ends, which must be trimmed before it is split; its three
  // characters then divide into one and two.
  r.Labels = {"一二三四", " 一二三 "};
  r.LabelWrap = 2;
  zp::Chart plain(1, 1);
  // The size is read from an untouched chart, so the test checks the doubling and does not depend
  // on the default font size.
  int footerSize = plain.footer.font.size();
  zp::Chart chart(1, 1);
  // Called directly, because the wrapped labels are written back into r.
  ConfigureChart(r, true, chart);
  EXPECT_EQ(r.Labels[0], "一二\r三四");
  EXPECT_EQ(r.Labels[1], "一\r二三");
  EXPECT_TRUE(chart.footer.visible);
  EXPECT_EQ(chart.footer.text, " ");
  EXPECT_EQ(chart.footer.font.size(), 2 * footerSize);
  EXPECT_EQ(chart.series()[0].points[0].label, "一二\r三四");

  TChartDataRec bars = record(1, 0, 1);
  bars.Labels = {"一二三四"};
  bars.LabelWrap = 2;
  zp::Chart horizontal(1, 1);
  ConfigureChart(bars, true, horizontal);
  EXPECT_EQ(bars.Labels[0], "一二三四") << "horizontal bars keep their labels";
  EXPECT_FALSE(horizontal.footer.visible);
}

TEST(ChartConfig, WrapModes) {
  const struct {
    const char* label;
    int mode;
    const char* wrapped;
    int lines;
  } cases[] = {
      {"一二三四", 1, "一\r二\r三\r四", 4}, {"一二三四", 2, "一二\r三四", 2}, {"一二三", 2, "一\r二三", 2},
      {"一二三四五六", 3, "一二\r三四\r五六", 3}, {"AB", 3, "A\rB", 2}, {"一", 2, "一", 1},
      {"  ", 2, "", 0}, {"a一b", 1, "a\r一\rb", 3},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that leaves the count unset fails.
    int lines = -1;
    EXPECT_EQ(WrapChartLabel(c.label, c.mode, lines), c.wrapped) << c.label << " mode " << c.mode;
    EXPECT_EQ(lines, c.lines) << c.label << " mode " << c.mode;
  }
}

std::uintmax_t sizeOf(const std::string& path) { return std::filesystem::file_size(path); }

TEST(ChartFile, WritesAJpegIntoTheTemporaryFile) {
  TChartDataRec r = record(0, 2, 3);
  std::string name;
  // The result is a failure flag, so false is the good outcome.
  EXPECT_FALSE(BuildChartTmpFile(r, true, name));
  ASSERT_FALSE(name.empty());
  std::ifstream in(name, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  // A JPEG stream begins with the bytes FF D8. The casts matter where char is signed, since FF
  // would otherwise compare as -1.
  EXPECT_EQ(uint8_t(magic[0]), 0xFF);
  EXPECT_EQ(uint8_t(magic[1]), 0xD8);
  std::filesystem::remove(name);
}

// The flag and the picture are separate outcomes. An unknown type sets the flag; too few values,
// too few labels or no width leave it false and still produce an empty file. A caller that needs a
// picture has to look at the file's size as well.
TEST(ChartFile, FailsOnlyWhenTheSeriesCannotBeMadeAndNamesTheFileAlways) {
  const struct {
    const char* what;
    TChartDataRec r;
    bool failed;
    bool picture;
  } cases[] = {
      {"unknown chart type", record(9, 0, 3), true, false},
      {"pie in a multi-series record", record(6, 3, 3), false, true},
      {"too few values", [] { TChartDataRec r = record(0, 2, 3); r.Values.resize(4); return r; }(), false, false},
      {"too few labels", [] { TChartDataRec r = record(0, 0, 3); r.Labels.resize(1); return r; }(), false, false},
      {"no width", [] { TChartDataRec r = record(0, 0, 3); r.Width = 0; return r; }(), false, false},
  };
  for (const auto& c : cases) {
    // The table is const and BuildChartTmpFile gets a record it may change, so each case works on
    // a copy.
    TChartDataRec r = c.r;
    // The old name must be replaced even when the build fails, so each case leaves a file to
    // remove.
    std::string name = "old";
    EXPECT_EQ(BuildChartTmpFile(r, true, name), c.failed) << c.what;
    ASSERT_NE(name, "old") << c.what;
    ASSERT_TRUE(std::filesystem::exists(name)) << c.what;
    EXPECT_EQ(sizeOf(name) > 0, c.picture) << c.what;
    std::filesystem::remove(name);
  }
}

// The three series exist but hold no points, which is why the multi-series pie in the table above
// still counts as a success with a picture.
TEST(ChartFile, ConfiguresMultiSeriesPiesWithEmptySeries) {
  zp::Chart chart = configured(record(6, 3, 3), true);
  ASSERT_EQ(chart.series().size(), 3u);
  for (const zp::ChartSeries& s : chart.series()) EXPECT_TRUE(s.points.empty());
}

}  // namespace
