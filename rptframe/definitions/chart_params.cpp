/*
 * Turns the text of a chart definition into a list of parameter records. Lines before the first
 * caption line are skipped; the prefixed lines that follow are applied one by one until a line
 * without the prefix or the end of the text. A caption line appends a record and the other keys
 * fill the last one, so a caption has to come before them. Values that may span lines go through
 * readContinuedValue, which moves the shared line index over what it consumed.
 */
#include "rptframe/definitions/chart_def.h"
#include "rptframe/definitions/continued_value.h"
#include "rptframe/definitions/definition_text.h"

namespace rpt {

namespace {

constexpr std::string_view kParamPrefix = "cp_";
constexpr std::string_view kCaptionKey = "cp_caption:";
constexpr std::string_view kDataTypeKey = "cp_datatype:";

// KindCode of data types 0 to 5; higher types leave KindCode as it is.
constexpr uint8_t kKindOfDataType[] = {1, 2, 0, 1, 1, 1};
// The size in bytes equals the number of entries because an entry is one byte wide.
constexpr size_t kMappedDataTypes = sizeof kKindOfDataType;

void setDataType(R_ParaRec& param, std::string_view line) {
  // One character is read, so "cp_datatype:12" gives 1. A line that ends at the colon passes an
  // empty text, and toInteger throws ConvertError.
  param.DataType = static_cast<uint8_t>(toInteger(line.substr(kDataTypeKey.size(), 1), kDataTypeKey));
  if (param.DataType < kMappedDataTypes) param.KindCode = kKindOfDataType[param.DataType];
}

struct ParamLine {
  const zp::StringList& lines;
  // A reference, so a rule that reads a continued value also advances the loop in
  // GetChartParaArray.
  int& index;
  std::string_view key;
  R_ParaRec& param;
};

struct ParamRule {
  std::string_view key;
  void (*apply)(ParamLine&);
};

// ORDER PARAM KEYS: the first key a line begins with applies; "cp_caption:" comes first and is
// handled before these, since it starts a new parameter.
constexpr ParamRule kParamRules[] = {
    {kDataTypeKey, [](ParamLine& p) { setDataType(p.param, p.lines[p.index]); }},
    {"cp_continuation:",
     [](ParamLine& p) { readContinuedValue(p.lines, p.index, p.key, p.param.Continuation); }},
    {"cp_notnull:", [](ParamLine& p) { p.param.NotNull = std::string_view(p.lines[p.index]).substr(p.key.size(), 1) != "0"; }},
    {"cp_defaultv:",
     [](ParamLine& p) { readContinuedValue(p.lines, p.index, p.key, p.param.DefaultValue); }},
};

// A prefixed line with no known key is ignored. The call to params.back() needs a record to exist,
// which holds because the caller starts at a caption line.
void applyParamLine(const zp::StringList& lines, int& index, TchartPara& params) {
  const std::string& line = lines[index];
  if (line.starts_with(kCaptionKey)) {
    // Appended before the caption is read, so a bad line count throws with the new record already
    // in params.
    params.emplace_back();
    readContinuedValue(lines, index, kCaptionKey, params.back().caption, TextCapacity::Short);
    return;
  }
  for (const ParamRule& rule : kParamRules) {
    if (line.starts_with(rule.key)) {
      ParamLine paramLine{lines, index, rule.key, params.back()};
      rule.apply(paramLine);
      return;
    }
  }
}

}  // namespace

void GetChartParaArray(std::string_view defStr, zp::StringList& workList, TchartPara& params) {
  workList.clear();
  loadLines(workList, defStr);
  params.clear();
  int index = 0;
  while (index < workList.count() && !workList[index].starts_with(kCaptionKey)) ++index;
  // The index stands on the last line consumed, so continuation lines are not tested for the
  // prefix. Without a caption the loop does not run and params stays empty.
  for (; index < workList.count() && workList[index].starts_with(kParamPrefix); ++index) {
    applyParamLine(workList, index, params);
  }
}

}  // namespace rpt
