// Argument lists: the items' texts joined, with a length list and a kind
// list, for FORMAT, MESSAGE, the report functions, LOCATE2 and balances.
#include "platform/sys/datetime.h"
#include "platform/sys/real_text.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"

namespace zel {

// The null mark wins over the kind. A null string and the string "NULL" give the same text, so
// only the kind list tells them apart.
std::string itemText(int32_t kind, const YYSType& value) {
  if (value.isNull) return "NULL";
  switch (kind) {
    case kKindNumber: return zp::realToText(value.real);
    case kKindString: return value.str;
    case kKindBoolean: return value.boolean ? "TRUE" : "FALSE";
    case kKindDate: return zp::dateTimeToText(value.dateTime);
    default: return "NULL";
  }
}

namespace {

// Lengths count bytes of the joined text, which has no separators: the strings "ab" and ""
// followed by a true boolean give str "abTRUE" and lengths "2,0,4".
void appendItem(YYSType& list, int32_t kind, const YYSType& item) {
  const std::string text = itemText(kind, item);
  // Tested by the item count, not by str, which is still empty after a first item of "".
  const bool first = list.integer == 0;
  list.str += text;
  if (!first) {
    appendShort(list.lengths, ",");
    appendShort(list.kinds, ",");
  }
  appendShort(list.lengths, std::to_string(text.size()));
  // A null item of a typed expression is recorded as kKindNull, not as its declared kind.
  appendShort(list.kinds, std::to_string(item.isNull ? kKindNull : kind));
  ++list.integer;
}

// expr_list -> X
template <int32_t kind>
void firstItem(TYacc&, const YYSType* v, YYSType& out) {
  // Built apart because out is v[1] itself here; appending straight to out would turn the item
  // "ab" into "abab".
  YYSType list;
  appendItem(list, kind, v[1]);
  out.integer = list.integer;
  out.str = std::move(list.str);
  out.lengths = std::move(list.lengths);
  out.kinds = std::move(list.kinds);
  // The list is not null even when its item is; without this the item's null mark would stay in
  // out.
  out.isNull = false;
}

// expr_list -> expr_list ',' X
template <int32_t kind>
void nextItem(TYacc&, const YYSType* v, YYSType& out) {
  // The earlier items are carried over first, since appendItem extends what out already holds and
  // reads its count to decide on the comma.
  out.integer = v[1].integer;
  out.str = v[1].str;
  out.lengths = v[1].lengths;
  out.kinds = v[1].kinds;
  out.isNull = false;
  appendItem(out, kind, v[3]);
}

constexpr RuleAction kListActions[] = {
    {Rule::list__num, firstItem<kKindNumber>},
    {Rule::list__str, firstItem<kKindString>},
    {Rule::list__bool, firstItem<kKindBoolean>},
    {Rule::list__date, firstItem<kKindDate>},
    {Rule::list__NULL, firstItem<kKindNull>},
    {Rule::list__list_COMMA_num, nextItem<kKindNumber>},
    {Rule::list__list_COMMA_str, nextItem<kKindString>},
    {Rule::list__list_COMMA_bool, nextItem<kKindBoolean>},
    {Rule::list__list_COMMA_date, nextItem<kKindDate>},
    {Rule::list__list_COMMA_NULL, nextItem<kKindNull>},
};

}  // namespace

std::span<const RuleAction> expressionListActions() { return kListActions; }

}  // namespace zel
