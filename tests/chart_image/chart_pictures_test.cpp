// Pictures of every chart type in colour and monochrome, as BuildChartTmpFile
// draws them, compared with reference PNGs. Run with ZEL_UPDATE_REFERENCE
// set to rewrite the references after a deliberate change (and look at them).
#include <gtest/gtest.h>

#include "rptframe/chart/chart_image.h"
#include "tests/support/reference_picture.h"

namespace {

using rpt::TChartDataRec;

// Indexed by ChartType, so the order is fixed: 0 is bar and 6 is pie. The names end up both in the
// reference file names and in the test names.
const char* const kTypeNames[] = {"bar", "hbar", "area", "line", "fastline", "point", "pie"};

TChartDataRec quarterlySales(uint8_t type) {
  TChartDataRec r;
  r.ChartType = type;
  r.Width = 560;
  r.Height = 350;
  r.Title = "2024年各地区销售额（万元）";
  r.SeriesCount = 3;
  r.LabelCount = 6;
  r.SeriesNames = {"华北", "华东", "华南"};
  r.Labels = {"一月", "二月", "三月", "四月", "五月", "六月"};
  // Eighteen values, SeriesCount times LabelCount, written as one row of six months per series.
  r.Values = {120, 135, 98, 160, 172, 150,  //
              90, 110, 125, 118, 140, 165,  //
              60, 72, 85, 80, 95, 102};
  // Types 0, 1 and 3 get mode 0, while 2, 4 and 5 get 1. The pie does not come through here, since
  // the test body sends type 6 to expenseShares.
  r.MarksMode = type <= 3 && type != 2 ? 0 : 1;
  if (type == 3) r.StyleParam = 0;
  return r;
}

TChartDataRec expenseShares() {
  TChartDataRec r;
  r.ChartType = 6;
  r.Width = 560;
  r.Height = 350;
  r.Title = "管理费用构成";
  r.LabelCount = 7;
  r.Labels = {"工资", "房租", "水电费", "差旅费", "办公费", "招待费", "其他"};
  // The shares add up to 100, so each value is also its percentage.
  r.Values = {48.5, 20, 6.2, 11.8, 5.5, 4, 4};
  r.StyleParam = 30;
  return r;
}

class ChartPictures : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(ChartPictures, LookLikeTheirReferences) {
  auto [type, colour] = GetParam();
  TChartDataRec r = type == 6 ? expenseShares() : quarterlySales(uint8_t(type));
  std::string name = std::string(kTypeNames[type]) + (colour ? "_colour.png" : "_mono.png");
  reftest::expectLikeReference(rpt::DrawChartBitmap(r, colour), "chart_image", name);
}

// Range leaves out its end, so types 0 to 6 times two colour modes give 14 tests. The generated
// names must be unique and free of punctuation, hence barColour here but bar_colour.png on disk.
INSTANTIATE_TEST_SUITE_P(EveryType, ChartPictures, ::testing::Combine(::testing::Range(0, 7), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(kTypeNames[std::get<0>(info.param)]) +
                                  (std::get<1>(info.param) ? "Colour" : "Mono");
                         });

TEST(ChartPicturesWrapped, SingleSeriesBarsWithLabelsOnTwoLines) {
  TChartDataRec r;
  r.ChartType = 0;
  r.Width = 560;
  r.Height = 350;
  r.Title = "应收账款账龄";
  r.LabelCount = 5;
  r.LabelWrap = 2;
  r.Labels = {"三十天以内", "三十至六十天", "六十至九十天", "九十天至一年", "一年以上"};
  r.Values = {320.5, 180, 95.25, 60, -12};
  reftest::expectLikeReference(rpt::DrawChartBitmap(r, true), "chart_image", "bar_single_wrapped.png");
}

}  // namespace
