// Chart images: a report's chart record drawn off screen and saved as a
// JPEG file under a fresh temporary name, in colour or in monochrome (where
// series and slices are told apart by grey tones, hatches and line styles).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/chart/chart.h"
#include "platform/sys/export.h"

namespace rpt {

// The figures of one chart. Texts are GBK, each at most 255 bytes.
struct ZEL_EXPORT TChartDataRec {
  uint8_t ChartType = 0;   // 0 bar, 1 horizontal bar, 2 area, 3 line, 4 fast line, 5 point, 6 pie
  int32_t StyleParam = 0;  // bars: 0 side by side, else overlapping; lines: > 0 stairs, 2 inverted; pie: rotation
  uint8_t LegendPos = 0;   // 0 right, 1 left, 2 top, 3 bottom
  uint8_t MarksMode = 0;   // not pie: 0 value marks, else none; pie: 0 percent, 1 value, 2 label
  uint8_t LabelWrap = 0;   // 0 none, 1 one character per line, 2 two lines, 3 three lines
  int32_t Width = 0;       // pixels
  int32_t Height = 0;
  std::string Title;
  uint8_t SeriesCount = 0;  // 0: one series; 1 or more: that many series
  uint8_t LabelCount = 0;   // categories, the points of each series
  std::vector<std::string> SeriesNames;  // one per series of a multi-series chart
  std::vector<std::string> Labels;       // one per category
  std::vector<double> Values;            // series s, category j at s * LabelCount + j
};

// Creating the chart's series failed (a chart type the chart cannot draw).
class ZEL_EXPORT ChartSeriesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Configures `chart` from the record as BuildChartTmpFile draws it: size,
// titles, legend, 3D view, series with their colours, hatches, line styles,
// point shapes and marks, and the values. With LabelWrap 1 to 3 (chart
// types 0, 2, 3, 4 and 5) the labels are wrapped, the wrapped texts are
// written back into record.Labels, and a blank footer as many times the
// footer font's size as the tallest label has lines makes room for them.
//
// Throws ChartSeriesError when the series cannot be created; any other
// error (too few labels or values, for instance) throws what caused it,
// leaving the chart configured as far as it got.
ZEL_EXPORT void ConfigureChart(TChartDataRec& record, bool colour, zp::Chart& chart);

// Wraps a label as the chart axis shows it (mode 1: one character per
// line; 2: two lines; 3: three lines; lines broken by a single CR, a
// double-byte character never split); lineCount receives the number of
// lines (0 for a blank label). The text is trimmed first.
ZEL_EXPORT std::string WrapChartLabel(const std::string& label, int mode, int& lineCount);

// The picture BuildChartTmpFile saves: a bitmap of Width x Height with the
// configured chart drawn into (0, 0) - (Width + 1, Height + 1). Throws as
// ConfigureChart does, and zp::ChartError for a size that cannot be drawn.
ZEL_EXPORT zp::Bitmap DrawChartBitmap(TChartDataRec& record, bool colour);

// Draws the chart of `record` into a new temporary JPEG file. fileName is
// set first, from GetTemporaryFileName (the empty file it creates is then
// filled; nobody deletes it but the caller). Returns true only when the
// series could not be created (no picture is written); every later error
// is caught and gives false, the file then possibly empty. The labels of
// `record` receive their wrapped texts, as ConfigureChart says.
//
// The picture goes through a descriptor opened without following a
// symbolic link, and only into a regular file of this user with one link:
// the temporary folder is shared, and a name there may have been replaced.
ZEL_EXPORT bool BuildChartTmpFile(TChartDataRec& record, bool colour, std::string& fileName);

}  // namespace rpt
