// rptframe ibook FILE
#include "rptframe/definitions/ibook_def.h"
#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

// Every output of ParseIBookDefStr, starting zero or empty.
struct IBookOutputs {
  uint32_t FixItemFlag = 0;
  std::string RecordSelect;
  uint8_t SelectType = 0;
  std::string FieldItemList;
  rpt::IBookDeptA departments;
  rpt::IBookItemA items;
  std::string GetDataFormulaStr;
  std::string StartUpFormulaStr;
  std::string CalcFormulaStr;
};

// Writes one element of the departments array as an object of its own. Text fields go through
// enc.out, because JsonWriter copies the bytes it is given and does no conversion itself.
void writeDepartment(JsonWriter& json, const Encoding& enc, const rpt::IBookDept& dept) {
  json.beginObject();
  json.key("DeptName").string(enc.out(dept.DeptName));
  json.key("TotalF").boolean(dept.TotalF);
  json.key("TotalS").string(enc.out(dept.TotalS));
  json.key("WCodes").string(enc.out(dept.WCodes));
  json.key("BCodes").string(enc.out(dept.BCodes));
  json.endObject();
}

void writeItem(JsonWriter& json, const Encoding& enc, const rpt::IBookItem& item) {
  json.beginObject();
  json.key("ColName").string(enc.out(item.ColName));
  json.key("ItemType").integer(item.ItemType);
  json.key("FieldName").string(enc.out(item.FieldName));
  json.key("Width").integer(item.Width);
  json.key("Decimals").integer(item.Decimals);
  json.key("Totalled").boolean(item.Totalled);
  json.key("UseFlag").boolean(item.UseFlag);
  json.key("CtText").string(enc.out(item.CtText));
  json.endObject();
}

// Adds members to an object the caller has already opened, so it starts with key and never calls
// beginObject for the outer level. Scalars come first, then the two arrays in the order the parser
// left them.
void writeOutputs(JsonWriter& json, const Encoding& enc, const IBookOutputs& o) {
  json.key("FixItemFlag").integer(o.FixItemFlag);
  json.key("RecordSelect").string(enc.out(o.RecordSelect));
  // integer takes an int64_t, so the uint8_t SelectType widens and prints as digits, not as a
  // character.
  json.key("SelectType").integer(o.SelectType);
  json.key("FieldItemList").string(enc.out(o.FieldItemList));
  json.key("GetDataFormulaStr").string(enc.out(o.GetDataFormulaStr));
  json.key("StartUpFormulaStr").string(enc.out(o.StartUpFormulaStr));
  json.key("CalcFormulaStr").string(enc.out(o.CalcFormulaStr));
  json.key("departments").beginArray();
  for (const rpt::IBookDept& dept : o.departments) writeDepartment(json, enc, dept);
  json.endArray();
  json.key("items").beginArray();
  for (const rpt::IBookItem& item : o.items) writeItem(json, enc, item);
  json.endArray();
}

}  // namespace

Outcome runIBook(const Invocation& call) {
  std::string text = inputText(call);
  // Declared outside the lambda below, so whatever the parser stored before a failure is still
  // there to be printed next to the error.
  IBookOutputs o;
  // Needed only as an argument of the parser; its contents are not printed.
  zp::StringList workList;
  std::optional<std::string> error = definitionFailure(call.encoding, [&] {
    rpt::ParseIBookDefStr(text, workList, o.FixItemFlag, o.RecordSelect, o.SelectType, o.FieldItemList,
                          o.departments, o.items, o.GetDataFormulaStr, o.StartUpFormulaStr, o.CalcFormulaStr);
  });
  // Writes the outputs whether or not error is set; the members keep their zero or empty start
  // values where the parser stored nothing.
  return objectOutcome(error, [&](JsonWriter& json) { writeOutputs(json, call.encoding, o); });
}

}  // namespace rpttool
