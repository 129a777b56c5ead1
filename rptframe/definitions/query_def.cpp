/*
 * Turns the text of a query definition into an IBookQueryRec by matching the start of a line
 * against a table of keys. ParseIBookQueryDef resets the record, loads the text into the work list
 * and walks it with one index. applyFirstRule picks the rule for the line and hands it a
 * QueryLine, through which the rule reads its value and writes the record. Lines take effect in
 * the order they stand, and a continued value shares the index of the loop.
 */
#include "rptframe/definitions/query_def.h"

#include "rptframe/definitions/continued_value.h"
#include "rptframe/definitions/definition_text.h"

namespace rpt {

namespace {

// The line being read.
struct QueryLine {
  const zp::StringList& lines;
  // Refers to the loop counter of ParseIBookQueryDef, so a rule that moves it moves the loop.
  // text() follows the current index, so a rule takes the values of its own line before it reads a
  // continued value.
  int& index;
  std::string_view key;
  IBookQueryRec& rec;

  std::string_view text() const { return lines[index]; }
  // Relies on applyFirstRule having checked that the line begins with key.
  std::string_view rest() const { return text().substr(key.size()); }
  std::string_view charAfterKey() const { return rest().substr(0, 1); }
  // The matched key makes the line non-empty, so size() - 1 cannot wrap.
  std::string_view lastChar() const { return text().substr(text().size() - 1); }
  int32_t integer(std::string_view value) const { return toInteger(value, key); }
};

void addFlag(QueryLine& q, int32_t flag, bool queryTypeMatters) {
  if (q.charAfterKey() != "1") return;
  // Tests the type held at this moment: a type line further down comes too late, and without one
  // the type kept from before the parse decides.
  if (queryTypeMatters && q.rec.IBookQueryType != kDetailedQueryType) return;
  q.rec.OutputFlags += flag;
}

// GroupItem:<item>,order:<order>[,outRepeat:<digit>]
constexpr std::string_view kOrderMarker = ",order:";
constexpr std::string_view kRepeatMarker = ",outRepeat:";

// Pushes to all three arrays even when outRepeat is absent (false then), which keeps their
// positions parallel.
void appendGroup(QueryLine& q) {
  MarkedLine marked(q.text());
  q.rec.GroupItems.push_back(shortText(marked.between(q.key, kOrderMarker)));
  q.rec.GroupOrders.push_back(shortText(marked.after(kOrderMarker)));
  q.rec.GroupRepeat.push_back(marked.has(kRepeatMarker) && q.lastChar() == "1");
}

// OutItem:<name>,OutLen:<2 digits>[,codeTblName:<t>,codeFldName:<f>,outCodeType:<digit>[,outNameField:<n>]]
constexpr std::string_view kOutLenMarker = ",OutLen:";
constexpr size_t kOutLenDigits = 2;
constexpr std::string_view kCodeTblMarker = ",codeTblName:";
constexpr std::string_view kCodeFldMarker = ",codeFldName:";
constexpr std::string_view kCodeTypeMarker = ",outCodeType:";
constexpr std::string_view kNameFieldMarker = ",outNameField:";

// Fills a local column and appends it last, so a number that fails to convert leaves no partial
// column in OutItems. Without codeTblName, outCodeType keeps its -1.
void appendOutItem(QueryLine& q) {
  MarkedLine marked(q.text());
  IBookOutItem item;
  item.name = shortText(marked.between(q.key, kOutLenMarker));
  item.OutLen = q.integer(marked.after(kOutLenMarker, kOutLenDigits));
  if (marked.has(kCodeTblMarker)) {
    item.codeTblName = shortText(marked.between(kCodeTblMarker, kCodeFldMarker));
    item.codeFldName = shortText(marked.between(kCodeFldMarker, kCodeTypeMarker));
    item.outCodeType = q.integer(marked.after(kCodeTypeMarker, 1));
    if (marked.has(kNameFieldMarker)) item.outNameField = shortText(marked.after(kNameFieldMarker));
  }
  q.rec.OutItems.push_back(std::move(item));
}

// termDefStr:<2 chars>,itemIndex:<4 chars>,compareStr:<digit>, then a continued value
constexpr size_t kTermNumberChars = 2;
constexpr std::string_view kItemIndexMarker = ",itemIndex:";
constexpr size_t kItemIndexChars = 4;
constexpr std::string_view kCompareMarker = ",compareStr:";

void appendTerm(QueryLine& q) {
  MarkedLine marked(q.text());
  IBookTermDef term;
  // Both this number and the item index may be padded with blanks to their fixed width: " 1" gives
  // 1 and "   3" gives 3.
  term.number = q.integer(trimText(q.rest().substr(0, kTermNumberChars)));
  term.itemIndex = q.integer(trimText(marked.after(kItemIndexMarker, kItemIndexChars)));
  term.compareStr = q.integer(marked.after(kCompareMarker, 1));
  q.rec.terms.push_back(std::move(term));
  // The term is stored first so that the formula is read straight into it; should this call throw,
  // the term stays in rec with its three numbers.
  readContinuedValue(q.lines, q.index, q.key, q.rec.terms.back().formula, TextCapacity::Short);
}

struct QueryRule {
  std::string_view key;
  // Rules that take one character ignore the others: "IBookQueryType:12" gives 1, while
  // "paperHvType:12", read from its end, gives 2.
  void (*apply)(QueryLine&);
};

// ORDER QUERY KEYS: the first key a line begins with applies.
constexpr QueryRule kQueryRules[] = {
    {"IBookQueryType:", [](QueryLine& q) { q.rec.IBookQueryType = q.integer(q.charAfterKey()); }},
    {"IBookId:", [](QueryLine& q) { q.rec.IBookId = q.integer(q.rest()); }},
    {"IBookNo:", [](QueryLine& q) { q.rec.IBookNo = shortText(q.rest()); }},
    {"IBookName:", [](QueryLine& q) { q.rec.IBookName = shortText(q.rest()); }},
    {"paperWidthMm:", [](QueryLine& q) { q.rec.paperWidthMm = q.integer(q.rest()); }},
    {"paperHeightMm:", [](QueryLine& q) { q.rec.paperHeightMm = q.integer(q.rest()); }},
    {"paperHvType:", [](QueryLine& q) { q.rec.paperHvType = q.integer(q.lastChar()); }},
    {"fontName:", [](QueryLine& q) { q.rec.fontName = shortText(q.rest()); }},
    {"fontSize:", [](QueryLine& q) { q.rec.fontSize = shortText(q.rest()); }},
    {"rowHeight:", [](QueryLine& q) { q.rec.rowHeight = shortText(q.rest()); }},
    {"firstColFix:", [](QueryLine& q) { q.rec.firstColFix = q.rest() == "1"; }},
    {"Detailed:", [](QueryLine& q) { addFlag(q, kOutDetailed, true); }},
    {"OutOrder:", [](QueryLine& q) { addFlag(q, kOutOrder, true); }},
    {"OutTotal:", [](QueryLine& q) { addFlag(q, kOutTotal, false); }},
    {"GroupItem:", appendGroup},
    {"OrderItem:", [](QueryLine& q) { q.rec.OrderItems.push_back(shortText(q.rest())); }},
    {"OutItem:", appendOutItem},
    {"termDefStr:", appendTerm},
    {"whereType:", [](QueryLine& q) { q.rec.whereType = q.integer(q.charAfterKey()); }},
    {"whereDefStr:", [](QueryLine& q) { readContinuedValue(q.lines, q.index, q.key, q.rec.whereDefStr); }},
};

// Defaults come from a new record, so an added field is reset by its own initialiser; one that
// must survive a parse has to be carried over here.
void resetQueryRec(IBookQueryRec& rec) {
  IBookQueryRec fresh;
  fresh.IBookQueryType = rec.IBookQueryType;
  fresh.IBookId = rec.IBookId;
  fresh.IBookNo = std::move(rec.IBookNo);
  fresh.IBookName = std::move(rec.IBookName);
  rec = std::move(fresh);
}

void applyFirstRule(const zp::StringList& lines, int& index, IBookQueryRec& rec) {
  for (const QueryRule& rule : kQueryRules) {
    if (lines[index].starts_with(rule.key)) {
      QueryLine line{lines, index, rule.key, rec};
      rule.apply(line);
      return;
    }
  }
}

}  // namespace

void ParseIBookQueryDef(std::string_view defStr, zp::StringList& workList, IBookQueryRec& rec) {
  // Runs before defStr is read, so defStr must not view a text held in rec.
  resetQueryRec(rec);
  loadLines(workList, defStr);
  for (int index = 0; index < workList.count(); ++index) applyFirstRule(workList, index, rec);
  workList.clear();
}

}  // namespace rpt
