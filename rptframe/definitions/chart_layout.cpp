/*
 * Turns a layout string into eleven chart settings. ParseChartLayoutDataStr splits the text and
 * walks kPositionRanges from first to last, taking a default, a lower bound and an upper-bound
 * function from each row. Those functions read values stored earlier in the same pass, so the
 * order matters: the chart type must be settled before style, marks and label wrap, and each of
 * figures 3 and 4 before the one after it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "rptframe/definitions/chart_def.h"
#include "rptframe/definitions/definition_error.h"
#include "rptframe/definitions/definition_text.h"

namespace rpt {

namespace {

constexpr int32_t kNoUpperBound = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinPaperSize = 1000;
constexpr int32_t kMaxPaperSize = 9990;
constexpr int32_t kMaxFigure = 85;
constexpr int32_t kFigureSum = 90;  // positions 3 + 4 and 4 + 5 stay within it
constexpr int32_t kMaxSingleChartType = ctPie;
constexpr int32_t kMaxMultiChartType = ctPoint;  // a pie has one series
constexpr int32_t kMaxPieRotation = 360;
constexpr int32_t kMaxBarStyle = 1;
constexpr int32_t kMaxLineStyle = 2;
constexpr int32_t kMaxLegend = 3;
constexpr int32_t kMaxPieMarks = 2;
constexpr int32_t kMaxMarks = 1;
constexpr int32_t kMaxPieLabelWrap = 2;
constexpr int32_t kMaxLabelWrap = 3;

// The limit depends on the chart type: a style of 400 becomes 360 for a pie and 1 for bars. Area,
// fast-line and point charts have no upper limit.
int32_t styleUpper(int32_t chartType) {
  switch (chartType) {
    case ctBar:
    case ctHorizBar: return kMaxBarStyle;
    case ctLine: return kMaxLineStyle;
    case ctPie: return kMaxPieRotation;
    default: return kNoUpperBound;
  }
}

using UpperBound = int32_t (*)(const TIntegerArray& values, bool multiSeries);

// The upper bound is a function because some limits depend on earlier values or on multiSeries.
struct PositionRange {
  int32_t defaultValue;
  int32_t lower;
  UpperBound upper;
};

// ORDER CHART LAYOUT
const PositionRange kPositionRanges[kChartLayoutCount] = {
    {2100, kMinPaperSize, [](const TIntegerArray&, bool) { return kMaxPaperSize; }},
    {2970, kMinPaperSize, [](const TIntegerArray&, bool) { return kMaxPaperSize; }},
    {2, 1, [](const TIntegerArray&, bool) { return kMaxFigure; }},
    {1, 1, [](const TIntegerArray&, bool) { return kMaxFigure; }},
    {25, 1, [](const TIntegerArray& v, bool) { return kFigureSum - v[kLayoutFigure3]; }},
    {60, 1, [](const TIntegerArray& v, bool) { return kFigureSum - v[kLayoutFigure4]; }},
    {0, 0, [](const TIntegerArray&, bool multi) { return multi ? kMaxMultiChartType : kMaxSingleChartType; }},
    {0, 0, [](const TIntegerArray& v, bool) { return styleUpper(v[kLayoutChartType]); }},
    {0, 0, [](const TIntegerArray&, bool) { return kMaxLegend; }},
    {0, 0, [](const TIntegerArray& v, bool) { return v[kLayoutChartType] == ctPie ? kMaxPieMarks : kMaxMarks; }},
    {0, 0, [](const TIntegerArray& v, bool) { return v[kLayoutChartType] == ctPie ? kMaxPieLabelWrap : kMaxLabelWrap; }},
};

// The item as a number truncated toward zero, 0 when it is not a number.
int32_t truncatedItem(std::string_view item) {
  // "12.9" gives 12 and "-3.7" gives -3. Text that is no number gives 0, which the lower bound may
  // then raise, to 1000 for a width.
  double value = std::trunc(toFloat(item).value_or(0));
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  // Clamped before the cast, as converting a double outside the int32_t range is undefined.
  return static_cast<int32_t>(std::clamp(value, kLowest, kHighest));
}

}  // namespace

void ParseChartLayoutDataStr(std::string_view layout, TIntegerArray& values, bool multiSeries) {
  zp::StringList items;
  ParseString2(layout.empty() ? kDefaultChartLayout : layout, items, ",");
  // Thrown before the resize, so a failed call leaves the caller's array as it was.
  if (items.empty()) throw ListIndexError("chart layout", layout, kLayoutWidth, items.count());
  if (values.size() < kChartLayoutCount) values.resize(kChartLayoutCount);
  for (int position = 0; position < kChartLayoutCount; ++position) {
    const PositionRange& range = kPositionRanges[position];
    if (position >= items.count()) {
      // Stored without the range check: after a figure 4 of 80, a missing figure 5 is still 60,
      // although a given one would be cut to 10.
      values[position] = range.defaultValue;
      continue;
    }
    int32_t value = std::max(truncatedItem(items[position]), range.lower);
    // Figures 3 to 5 given as 40, 70, 60 end as 40, 50, 40, from 90 - 40 and 90 - 50. Figure 3
    // stops at 85 and figure 4 at 89, so these limits never fall below the lower bound of 1.
    values[position] = std::min(value, range.upper(values, multiSeries));
  }
}

}  // namespace rpt
