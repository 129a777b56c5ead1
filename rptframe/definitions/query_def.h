// Query definitions: the stored form of a query over an inquiry book (which
// book, page and font layout, grouping, ordering, output columns, selection
// terms and where condition) read into one IBookQueryRec.
//
// A definition is one line per key, e.g.
//     IBookQueryType:1
//     Detailed:1
//     GroupItem:部门,order:asc,outRepeat:1
//     OutItem:金额,OutLen:12,codeTblName:T,codeFldName:F,outCodeType:1,outNameField:N
//     termDefStr: 1,itemIndex:   3,compareStr:2,fRows=002,Formula=a
//     b
//     whereDefStr:fRows=001,Formula=iyear = 2024
// "termDefStr:" and "whereDefStr:" take continued values (continued_value.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"
#include "rptframe/definitions/split_utils.h"

namespace rpt {

// One output column. Texts are short (at most 255 bytes, longer values cut).
struct ZEL_EXPORT IBookOutItem {
  std::string name;
  int32_t OutLen = 0;
  std::string codeTblName;
  std::string codeFldName;
  int32_t outCodeType = -1;
  std::string outNameField;
};

// One selection term. The formula is short.
struct ZEL_EXPORT IBookTermDef {
  int32_t number = 0;
  int32_t itemIndex = 0;
  int32_t compareStr = 0;  // a comparison code
  std::string formula;
};

// Bits of IBookQueryRec::OutputFlags, added once per line that sets them.
constexpr int32_t kOutDetailed = 1;  // "Detailed:1", only for query type 1
constexpr int32_t kOutOrder = 2;     // "OutOrder:1", only for query type 1
constexpr int32_t kOutTotal = 4;     // "OutTotal:1"

// Query type for which "Detailed:" and "OutOrder:" count.
constexpr int32_t kDetailedQueryType = 1;

// A query over an inquiry book. Short texts hold at most 255 bytes; the
// members are initialised to the values a parse resets them to.
struct ZEL_EXPORT IBookQueryRec {
  // Kept by a parse unless their keys occur.
  int32_t IBookQueryType = 0;
  int32_t IBookId = 0;
  std::string IBookNo;    // short
  std::string IBookName;  // short
  // Reset by every parse.
  int32_t OutputFlags = 0;
  int32_t whereType = 2;
  std::string whereDefStr;
  int32_t paperWidthMm = 2100;   // with paperHeightMm, an A4 sheet in tenths of a millimetre
  int32_t paperHeightMm = 2970;
  int32_t paperHvType = 0;
  std::string fontName = "宋体";  // short
  std::string fontSize = "五号";  // short: a size as text, by default a Chinese size name
  std::string rowHeight = "1.5";  // short: a line-spacing factor as text
  bool firstColFix = false;
  // Parallel: element k of each belongs to the k-th "GroupItem:" line.
  TStringArray GroupItems;   // short texts
  TStringArray GroupOrders;  // short texts
  TBooleanArray GroupRepeat;
  TStringArray OrderItems;  // short texts
  std::vector<IBookOutItem> OutItems;
  std::vector<IBookTermDef> terms;
};

// Reads a query definition into rec, after resetting every member but
// IBookQueryType, IBookId, IBookNo and IBookName. Lines that begin with no
// key are ignored. workList is the caller's scratch list, left empty.
//
// Throws ConvertError for a value that must be a decimal integer and is not
// one, ListIndexError for a continuation count past the last line. Parsing
// stops there; rec keeps what was assigned up to then.
ZEL_EXPORT void ParseIBookQueryDef(std::string_view defStr, zp::StringList& workList, IBookQueryRec& rec);

}  // namespace rpt
