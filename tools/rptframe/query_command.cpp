// rptframe query FILE [--preset KEY=VALUE ...]
#include "rptframe/definitions/definition_text.h"
#include "rptframe/definitions/query_def.h"
#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

// The members of the record a parse keeps, which --preset may set.
void applyPreset(rpt::IBookQueryRec& rec, const std::string& preset, const Encoding& enc) {
  // Splits at the first equals sign, so the value may hold more of them: "IBookName=a=b" sets the
  // name to "a=b". A text that begins with the sign has an empty key and is refused by the last
  // branch.
  size_t eq = preset.find('=');
  if (eq == std::string::npos) throw UsageError("--preset needs KEY=VALUE, not \"" + preset + "\"");
  std::string key = preset.substr(0, eq);
  std::string value = preset.substr(eq + 1);
  if (key == "IBookQueryType") {
    rec.IBookQueryType = parseIntegerArgument(value, "IBookQueryType");
  } else if (key == "IBookId") {
    rec.IBookId = parseIntegerArgument(value, "IBookId");
  } else if (key == "IBookNo") {
    // The text is converted from the caller's encoding before shortText gets it, so shortText
    // works on the bytes the record will hold, not on those typed.
    rec.IBookNo = rpt::shortText(enc.in(value));
  } else if (key == "IBookName") {
    rec.IBookName = rpt::shortText(enc.in(value));
  } else {
    throw UsageError("--preset key must be IBookQueryType, IBookId, IBookNo or IBookName, not " + key);
  }
}

// Writes the array alone; the caller must have written its key just before. An empty list still
// gives an empty array, so the key never lacks a value.
void writeStrings(JsonWriter& json, const Encoding& enc, const rpt::TStringArray& texts) {
  json.beginArray();
  for (const std::string& text : texts) json.string(enc.out(text));
  json.endArray();
}

void writeOutItem(JsonWriter& json, const Encoding& enc, const rpt::IBookOutItem& item) {
  json.beginObject();
  json.key("name").string(enc.out(item.name));
  json.key("OutLen").integer(item.OutLen);
  json.key("codeTblName").string(enc.out(item.codeTblName));
  json.key("codeFldName").string(enc.out(item.codeFldName));
  json.key("outCodeType").integer(item.outCodeType);
  json.key("outNameField").string(enc.out(item.outNameField));
  json.endObject();
}

void writeTerm(JsonWriter& json, const Encoding& enc, const rpt::IBookTermDef& term) {
  json.beginObject();
  json.key("number").integer(term.number);
  json.key("itemIndex").integer(term.itemIndex);
  json.key("compareStr").integer(term.compareStr);
  json.key("formula").string(enc.out(term.formula));
  json.endObject();
}

// Each list is written at its own length and nothing here pairs GroupItems with GroupOrders or
// GroupRepeat, so a difference in their lengths stays visible in the output.
void writeLists(JsonWriter& json, const Encoding& enc, const rpt::IBookQueryRec& rec) {
  json.key("GroupItems");
  writeStrings(json, enc, rec.GroupItems);
  json.key("GroupOrders");
  writeStrings(json, enc, rec.GroupOrders);
  json.key("GroupRepeat").beginArray();
  for (bool repeat : rec.GroupRepeat) json.boolean(repeat);
  json.endArray();
  json.key("OrderItems");
  writeStrings(json, enc, rec.OrderItems);
  json.key("OutItems").beginArray();
  for (const rpt::IBookOutItem& item : rec.OutItems) writeOutItem(json, enc, item);
  json.endArray();
  json.key("terms").beginArray();
  for (const rpt::IBookTermDef& term : rec.terms) writeTerm(json, enc, term);
  json.endArray();
}

// Adds keys to an object that is already open and neither opens nor closes one itself. fontSize
// and rowHeight are text in the record and are written as strings, unlike the paper sizes.
void writeRecord(JsonWriter& json, const Encoding& enc, const rpt::IBookQueryRec& rec) {
  json.key("IBookQueryType").integer(rec.IBookQueryType);
  json.key("IBookId").integer(rec.IBookId);
  json.key("IBookNo").string(enc.out(rec.IBookNo));
  json.key("IBookName").string(enc.out(rec.IBookName));
  json.key("OutputFlags").integer(rec.OutputFlags);
  json.key("whereType").integer(rec.whereType);
  json.key("whereDefStr").string(enc.out(rec.whereDefStr));
  json.key("paperWidthMm").integer(rec.paperWidthMm);
  json.key("paperHeightMm").integer(rec.paperHeightMm);
  json.key("paperHvType").integer(rec.paperHvType);
  json.key("fontName").string(enc.out(rec.fontName));
  json.key("fontSize").string(enc.out(rec.fontSize));
  json.key("rowHeight").string(enc.out(rec.rowHeight));
  json.key("firstColFix").boolean(rec.firstColFix);
  writeLists(json, enc, rec);
}

}  // namespace

Outcome runQuery(const Invocation& call) {
  rpt::IBookQueryRec rec;
  // The presets go in before the parse, so they act as the record's starting values, and what the
  // parse does not set shows through in the output. When a key is given twice, the one applied
  // later replaces the earlier.
  for (const std::string& preset : call.args.values("preset")) applyPreset(rec, preset, call.encoding);
  std::string text = inputText(call);
  zp::StringList workList;
  std::optional<std::string> error =
      definitionFailure(call.encoding, [&] { rpt::ParseIBookQueryDef(text, workList, rec); });
  // The record is written whether or not the parse failed, so an error comes along with the fields
  // as the parse left them.
  return objectOutcome(error, [&](JsonWriter& json) { writeRecord(json, call.encoding, rec); });
}

}  // namespace rpttool
