// rptframe chart-layout [--multi] TEXT
// rptframe chart-params FILE
#include "rptframe/definitions/chart_def.h"
#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

// Parses chart definition texts and reports the outcome as JSON arrays, one of layout integers and
// one of parameter records. Both commands run the parser inside definitionFailure, which hands
// back an optional error, and then pass that error with a callback writing the elements to
// arrayOutcome. The parsers fill local variables that the callbacks capture by reference.
void writeParam(JsonWriter& json, const Encoding& enc, const rpt::R_ParaRec& param) {
  json.beginObject();
  json.key("caption").string(enc.out(param.caption));
  json.key("KindCode").integer(param.KindCode);
  json.key("DataType").integer(param.DataType);
  json.key("NotNull").boolean(param.NotNull);
  json.key("Continuation").string(enc.out(param.Continuation));
  json.key("DefaultValue").string(enc.out(param.DefaultValue));
  json.key("ExtraText").string(enc.out(param.ExtraText));
  json.endObject();
}

}  // namespace

Outcome runChartLayout(const Invocation& call) {
  std::string text = argumentText(call, 0);
  // The parser receives an array already sized to the layout count and filled with zeros.
  rpt::TIntegerArray values(rpt::kChartLayoutCount, 0);
  std::optional<std::string> error = definitionFailure(
      call.encoding, [&] { rpt::ParseChartLayoutDataStr(text, values, call.args.has("multi")); });
  return arrayOutcome(error, [&](JsonWriter& json) {
    for (int32_t value : values) json.integer(value);
  });
}

Outcome runChartParams(const Invocation& call) {
  std::string text = inputText(call);
  zp::StringList workList;
  rpt::TchartPara params;
  std::optional<std::string> error =
      definitionFailure(call.encoding, [&] { rpt::GetChartParaArray(text, workList, params); });
  return arrayOutcome(error, [&](JsonWriter& json) {
    // Texts pass through the call's encoding on their way out, while codes and flags are written
    // as they are.
    for (const rpt::R_ParaRec& param : params) writeParam(json, call.encoding, param);
  });
}

}  // namespace rpttool
