/*
 * Reads an inquiry-book definition in two passes. The first walks the lines, lets the first
 * matching key rule handle each, and gathers the department and item sections as plain text. The
 * second splits those sections into lines of their own and turns them into records, reusing the
 * same scratch list. Items come last because they are laid over the start columns, which depend on
 * the final FixItemFlag, wherever its key stood in the text.
 */
#include "rptframe/definitions/ibook_def.h"

#include <algorithm>
#include <array>
#include <functional>

#include "rptframe/definitions/continued_value.h"
#include "rptframe/definitions/definition_text.h"
#include "rptframe/definitions/ibook_columns.h"

namespace rpt {

namespace {

constexpr std::string_view kFixItemFlagKey = "FixItemFlag:";
constexpr size_t kFixItemFlagDigits = 10;
constexpr std::string_view kSelectTypeKey = "SelectType:";

// --- department lines: name,totalf=1,totals=...,wcodes=...,bcodes=...

constexpr std::string_view kTotalFMarker = ",totalf=";
constexpr std::string_view kTotalSMarker = ",totals=";
constexpr std::string_view kWCodesMarker = ",wcodes=";
constexpr std::string_view kBCodesMarker = ",bcodes=";

// DeptName ends at the first comma, so a line without one gets an empty name. TotalF looks at a
// single character, and anything but "1" means false.
IBookDept deptOf(std::string_view line) {
  MarkedLine marked(line);
  IBookDept dept;
  dept.DeptName = shortText(marked.before(","));
  dept.TotalF = marked.after(kTotalFMarker, 1) == "1";
  dept.TotalS = shortText(marked.between(kTotalSMarker, kWCodesMarker));
  dept.WCodes = shortText(marked.between(kWCodesMarker, kBCodesMarker));
  dept.BCodes = shortText(marked.after(kBCodesMarker));
  return dept;
}

IBookDeptA readDepartments(std::string_view section, zp::StringList& workList) {
  IBookDeptA departments;
  // A section whose key line has nothing after "Formula=" begins with CR LF. Trimming removes that
  // empty first line, which would otherwise become a department without a name.
  std::string_view trimmed = trimText(section);
  if (trimmed.empty()) return departments;
  loadLines(workList, trimmed);
  for (const std::string& line : workList) departments.push_back(deptOf(line));
  return departments;
}

// --- item lines: cn:..,it:..,fn:..,le:..,de:..,to:..,us:..,ct:...

// ORDER ITEM FIELDS
enum ItemField { kColName, kItemType, kFieldName, kWidth, kDecimals, kTotalled, kUseFlag, kCommaFields };
// These keys serve to name a field in error messages. Which value a field receives depends on its
// position in the line, not on its letters.
constexpr std::array<std::string_view, kCommaFields> kItemFieldKeys = {"cn:", "it:", "fn:", "le:",
                                                                      "de:", "to:", "us:"};
constexpr size_t kItemFieldKeyLength = 3;  // two letters and a colon, never compared
constexpr std::string_view kSkipRowsMarker = ",fRows=";
constexpr uint8_t kLowByte = 0xFF;

struct ItemLine {
  std::array<std::string_view, kCommaFields> values;
  std::string_view rest;  // "ct:" and its text
};

// Each comma field runs from its fourth character to the next comma and is
// removed with the comma; without a comma it is empty and nothing is removed.
ItemLine cutItemLine(std::string_view line) {
  ItemLine cut;
  std::string_view rest = line;
  for (std::string_view& value : cut.values) {
    size_t comma = findText(rest, ",");
    // Nothing is removed here, so the fields after this one find no comma either, and the whole
    // remainder ends up in rest.
    if (comma == std::string_view::npos) continue;
    // A comma within the first three characters leaves the value empty; the test also keeps the
    // subtraction from wrapping around.
    if (comma > kItemFieldKeyLength) value = rest.substr(kItemFieldKeyLength, comma - kItemFieldKeyLength);
    rest.remove_prefix(comma + 1);
  }
  // Whatever follows the seventh comma stays together, so the "ct:" text may contain commas
  // itself.
  cut.rest = rest;
  return cut;
}

uint8_t lowByte(const ItemLine& line, ItemField field) {
  // Keeps the low eight bits: 300 is stored as 44 and -1 as 255. An empty value makes toInteger
  // throw.
  return static_cast<uint8_t>(toInteger(line.values[field], kItemFieldKeys[field]) & kLowByte);
}

// Everything of an item but its ColName.
void setItemFields(IBookItem& item, const ItemLine& line) {
  // The three numbers are converted before the item is touched, so a ConvertError leaves an
  // existing column as it was.
  uint8_t itemType = lowByte(line, kItemType);
  uint8_t width = lowByte(line, kWidth);
  uint8_t decimals = lowByte(line, kDecimals);
  item.ItemType = itemType;
  item.FieldName = shortText(line.values[kFieldName]);
  item.Width = width;
  item.Decimals = decimals;
  item.Totalled = line.values[kTotalled] == "1";
  item.UseFlag = line.values[kUseFlag] == "1";
  // Drops the first three characters unseen; a rest of three or fewer gives an empty text.
  item.CtText = shortText(line.rest.size() > kItemFieldKeyLength ? line.rest.substr(kItemFieldKeyLength) : "");
}

void applyItemLine(const zp::StringList& lines, int& index, IBookItemA& items,
                   const std::vector<std::string>& enabledNames) {
  ItemLine line = cutItemLine(lines[index]);
  std::string_view colName = line.values[kColName];
  // A user column is appended each time it occurs, so a repeated name gives two items. A repeated
  // fixed column updates the same item, and the last line wins.
  if (!isFixedColumnName(colName)) {
    IBookItem item;
    item.ColName = shortText(colName);
    setItemFields(item, line);
    items.push_back(std::move(item));
    return;
  }
  auto enabled = std::ranges::find(enabledNames, colName);
  if (enabled == enabledNames.end()) {
    // The dropped column's continuation lines must go with it, or the loop in readItems would take
    // them for item lines.
    skipContinuedValue(lines, index, line.rest, kSkipRowsMarker, kItemFieldKeys[kColName]);
    return;
  }
  // The enabled columns are the first items, in the order of their names.
  setItemFields(items[static_cast<size_t>(enabled - enabledNames.begin())], line);
}

// Applies the item section to items, which hold the start columns.
void readItems(std::string_view section, zp::StringList& workList, IBookItemA& items,
               const std::vector<std::string>& enabledNames) {
  std::string_view trimmed = trimText(section);
  if (trimmed.empty()) return;
  loadLines(workList, trimmed);
  // The index is passed by reference because a skipped column may consume further lines.
  for (int index = 0; index < workList.count(); ++index) applyItemLine(workList, index, items, enabledNames);
}

// --- the main section

struct KeyRule {
  std::string_view key;
  std::function<void(const zp::StringList& lines, int& index)> apply;
};

// The rule holds a reference to target and the view key, so both the target and the key's
// characters must outlive it.
KeyRule continuedRule(std::string_view key, std::string& target) {
  return {key, [key, &target](const zp::StringList& lines, int& index) {
            readContinuedValue(lines, index, key, target);
          }};
}

// A line that begins with no known key is passed over without an error. After a match, the index
// stands on the last line the rule consumed.
void applyFirstRule(const std::vector<KeyRule>& rules, const zp::StringList& lines, int& index) {
  for (const KeyRule& rule : rules) {
    if (lines[index].starts_with(rule.key)) {
      rule.apply(lines, index);
      return;
    }
  }
}

}  // namespace

void ParseIBookDefStr(std::string_view defStr, zp::StringList& workList, uint32_t& FixItemFlag,
                      std::string& RecordSelect, uint8_t& SelectType, std::string& FieldItemList,
                      IBookDeptA& departments, IBookItemA& items, std::string& GetDataFormulaStr,
                      std::string& StartUpFormulaStr, std::string& CalcFormulaStr) {
  // Both sections start empty on each call, which is why departments and items are rebuilt even
  // when their keys are absent.
  std::string deptSection;
  std::string itemSection;
  // ORDER IBOOK KEYS: the first key a line begins with applies.
  const std::vector<KeyRule> rules = {
      {kFixItemFlagKey,
       [&](const zp::StringList& lines, int& index) {
         // At most ten characters are taken. Ten digits can exceed 32 signed bits, hence toInt64;
         // the cast then keeps the low 32 bits, so 4294967297 becomes 1.
         std::string_view digits = std::string_view(lines[index]).substr(kFixItemFlagKey.size(), kFixItemFlagDigits);
         FixItemFlag = static_cast<uint32_t>(toInt64(digits, kFixItemFlagKey));
       }},
      continuedRule("RecordSelect:", RecordSelect),
      {kSelectTypeKey,
       [&](const zp::StringList& lines, int& index) {
         // Takes the last character of the line, so "SelectType:12" gives 2. The line holds at
         // least the key, so the subtraction cannot wrap; with nothing after the colon, the colon
         // itself is converted and throws.
         SelectType = static_cast<uint8_t>(toInteger(std::string_view(lines[index]).substr(lines[index].size() - 1),
                                                     kSelectTypeKey));
       }},
      continuedRule("FieldItemList:", FieldItemList),
      continuedRule("BookDeptDef:", deptSection),
      continuedRule("BookItemDef:", itemSection),
      continuedRule("GetDataFormulaStr:", GetDataFormulaStr),
      continuedRule("StartUpFormulaStr:", StartUpFormulaStr),
      continuedRule("CalcFormulaStr:", CalcFormulaStr),
  };
  loadLines(workList, defStr);
  for (int index = 0; index < workList.count(); ++index) applyFirstRule(rules, workList, index);
  // The readers below leave the list alone when their section is empty, so the main lines have to
  // be cleared here.
  workList.clear();

  departments = readDepartments(deptSection, workList);
  // Uses the flag just read, or the caller's value on entry when the key did not occur.
  StartColumns columns = startColumns(FixItemFlag);
  // The start columns must be in place before readItems, which updates them by position and
  // appends user columns behind them. If an item line throws, items keeps these columns and the
  // changes made so far.
  items = std::move(columns.items);
  readItems(itemSection, workList, items, columns.enabledNames);
}

}  // namespace rpt
