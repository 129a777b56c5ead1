// Chart pictures at 800 x 500: a bar chart of 12 categories in 3 series and
// a 20-slice pie, each drawn and encoded as JPEG, and the whole call that
// also writes the temporary file. Goal: under 20 ms each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/gui/jpeg.h"
#include "rptframe/chart/chart_image.h"

namespace {

using rpt::TChartDataRec;

TChartDataRec monthlyBars() {
  TChartDataRec r;
  r.ChartType = 0;
  r.Width = 800;
  r.Height = 500;
  r.Title = "2024年各地区月度销售额（万元）";
  r.SeriesCount = 3;
  r.LabelCount = 12;
  r.SeriesNames = {"华北", "华东", "华南"};
  const char* months[] = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
  for (const char* m : months) r.Labels.push_back(m);
  // Values go in series by series, so series s and label j land at index s * 12 + j. For s = 1, j
  // = 2 the term is (7 + 10) % 11 = 6, giving 80 + 78 + 2.5 = 160.5 at index 14. Bars stay between
  // 80 and 215.
  for (int s = 0; s < 3; ++s)
    for (int j = 0; j < 12; ++j) r.Values.push_back(80 + 13 * ((s * 7 + j * 5) % 11) + 2.5 * s);
  return r;
}

TChartDataRec twentySlices() {
  TChartDataRec r;
  r.ChartType = 6;
  r.Width = 800;
  r.Height = 500;
  r.Title = "费用明细构成";
  r.LabelCount = 20;
  for (int j = 0; j < 20; ++j) {
    r.Labels.push_back("费用项目" + std::to_string(j + 1));
    // 37 and 23 share no factor, so the 20 remainders all differ and no two slices are equal.
    // Sizes lie between 5 and 27, with no empty slice; j = 1 gives 5 + 14 = 19.
    r.Values.push_back(5 + (j * 37) % 23);
  }
  return r;
}

void drawAndEncode(benchmark::State& state, TChartDataRec (*make)(), bool colour) {
  const TChartDataRec record = make();
  for (auto _ : state) {
    // Each pass draws from its own copy, so a change made to it while drawing can't reach the next
    // pass. The copy is part of the measured time.
    TChartDataRec r = record;
    std::vector<uint8_t> jpeg = zp::encodeJpeg(rpt::DrawChartBitmap(r, colour));
    benchmark::DoNotOptimize(jpeg.data());
  }
}

void BM_BarChart12x3ToJpeg(benchmark::State& state) { drawAndEncode(state, monthlyBars, true); }
void BM_BarChart12x3MonoToJpeg(benchmark::State& state) { drawAndEncode(state, monthlyBars, false); }
void BM_Pie20ToJpeg(benchmark::State& state) { drawAndEncode(state, twentySlices, true); }

void BM_BuildChartTmpFileBars(benchmark::State& state) {
  const TChartDataRec record = monthlyBars();
  for (auto _ : state) {
    TChartDataRec r = record;
    std::string name;
    benchmark::DoNotOptimize(rpt::BuildChartTmpFile(r, true, name));
    // The call puts the file's path in name. Deleting it each pass keeps files from piling up, and
    // the deletion is timed too.
    std::remove(name.c_str());
  }
}

BENCHMARK(BM_BarChart12x3ToJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarChart12x3MonoToJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pie20ToJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildChartTmpFileBars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
