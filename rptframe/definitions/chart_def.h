// Chart definitions: the layout string of eleven numbers and the parameter
// definition listing the values a user is asked for before a chart is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"
#include "rptframe/definitions/split_utils.h"

namespace rpt {

// ORDER CHART LAYOUT: the positions of a chart layout.
enum ChartLayoutPosition {
  kLayoutWidth,        // 1000 to 9990, tenths of a millimetre by default
  kLayoutHeight,       // 1000 to 9990
  kLayoutFigure2,      // 1 to 85; positions 2 to 5 are figures the host interprets
  kLayoutFigure3,      // 1 to 85
  kLayoutFigure4,      // 1 to 90 minus position 3
  kLayoutFigure5,      // 1 to 90 minus position 4
  kLayoutChartType,    // ChartType codes; 0 to 6, 0 to 5 for a multi-series chart
  kLayoutStyle,        // at least 0; at most 1 for bars, 2 for lines, 360 for a pie
  kLayoutLegend,       // 0 to 3
  kLayoutMarks,        // 0 to 2 for a pie, else 0 to 1
  kLayoutLabelWrap,    // 0 to 2 for a pie, else 0 to 3
  kChartLayoutCount,
};

// Chart type codes of a layout's kLayoutChartType.
enum ChartType : int32_t { ctBar, ctHorizBar, ctArea, ctLine, ctFastLine, ctPoint, ctPie };

// The layout used for an empty layout string.
constexpr std::string_view kDefaultChartLayout = "2100,2970,2,1,25,60,0,0,0,0,0";

// Fills values[0] to values[10] from the comma-separated layout string (an
// array shorter than eleven is first grown to eleven; nothing else of it is
// touched). Items are trimmed and empty items vanish, so later items move
// up. Each item present is read as a number truncated toward zero (0 when it
// is not a number) and brought into its range, lower bound first, using the
// final values of earlier positions; a position without an item takes its
// default unchecked. An empty string reads as kDefaultChartLayout.
//
// Throws ListIndexError when the string has no item at all (only commas and
// blanks); values are then untouched.
ZEL_EXPORT void ParseChartLayoutDataStr(std::string_view layout, TIntegerArray& values, bool multiSeries);

// One chart parameter.
struct ZEL_EXPORT R_ParaRec {
  std::string caption;  // short (at most 255 bytes)
  uint8_t KindCode = 0;  // derived from DataType
  uint8_t DataType = 0;
  bool NotNull = false;
  std::string Continuation;
  std::string DefaultValue;
  std::string ExtraText;  // short; always empty after parsing
};
using TchartPara = std::vector<R_ParaRec>;

// Replaces params with the parameters of a definition such as
//     cp_caption:fRows=001,Formula=起始日期
//     cp_datatype:3
//     cp_notnull:1
//     cp_defaultv:fRows=001,Formula=2024-01-01
// Every "cp_caption:" line starts a parameter; "cp_datatype:",
// "cp_continuation:", "cp_notnull:" and "cp_defaultv:" set the last one
// ("cp_caption:", "cp_continuation:" and "cp_defaultv:" take continued
// values). Lines before the first "cp_caption:" are ignored, "cp_" lines
// among them included; after it, the first line that does not begin with
// "cp_" ends the parse. workList is the caller's scratch list; on return it
// holds the lines of the definition.
//
// Throws ConvertError for a data-type character or an "fRows=" count that
// is not a number, ListIndexError for a count past the last line; the
// parameters read before stay in params.
ZEL_EXPORT void GetChartParaArray(std::string_view defStr, zp::StringList& workList, TchartPara& params);

}  // namespace rpt
