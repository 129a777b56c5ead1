// Inquiry-book definitions: the stored text of a user-defined ledger view
// (its columns, department lines, record selection and formulas) read into
// the pieces the host needs.
//
// A definition is one line per key:
//     FixItemFlag:0000000005
//     SelectType:1
//     RecordSelect:fRows=002,Formula=iyear = 2024
//     and imonth = 3
//     BookDeptDef:fRows=001,Formula=销售部,totalf=1,totals=S,wcodes=01,bcodes=02
//     BookItemDef:fRows=001,Formula=cn:金额,it:0,fn:je,le:12,de:2,to:1,us:1,ct:
// "RecordSelect:", "FieldItemList:", "BookDeptDef:", "BookItemDef:" and the
// three formula keys take continued values (continued_value.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"

namespace rpt {

// One department line. Texts are short (at most 255 bytes, longer values cut).
struct ZEL_EXPORT IBookDept {
  std::string DeptName;
  bool TotalF = false;
  std::string TotalS;
  std::string WCodes;  // the "wcodes" value
  std::string BCodes;  // the "bcodes" value
};
using IBookDeptA = std::vector<IBookDept>;

// One column of the book. Texts are short (at most 255 bytes, longer values cut).
struct ZEL_EXPORT IBookItem {
  std::string ColName;
  uint8_t ItemType = 0;  // 0 for the numeric predefined columns, 3 for code columns
  std::string FieldName;
  uint8_t Width = 0;     // output width in characters
  uint8_t Decimals = 0;
  bool Totalled = false;  // the "to" flag
  bool UseFlag = false;   // the "us" flag
  std::string CtText;     // the "ct" text
};
using IBookItemA = std::vector<IBookItem>;

// Reads an inquiry-book definition.
//
// Outputs whose key does not occur keep the values they had on entry
// (FixItemFlag, SelectType and the five strings); departments and items are
// always rebuilt. items always starts with the four predefined columns 年,
// 月, 单位代码 and 序号, followed by the fixed columns whose bits 0 to 7 are
// set in FixItemFlag; a user column line naming an enabled predefined or
// fixed column updates that item, one naming a fixed column that is not
// enabled is skipped, any other is appended.
//
// workList is the caller's scratch list; on return it holds the lines of the
// item section if there was one, else those of the department section, else
// nothing.
//
// Throws ConvertError for a malformed number (the FixItemFlag digits, the
// SelectType character, an "fRows=" count, the "it:", "le:" and "de:" values
// of an item line) and ListIndexError for a continuation count past the last
// line. Parsing stops there; outputs assigned before keep their new values.
ZEL_EXPORT void ParseIBookDefStr(std::string_view defStr, zp::StringList& workList, uint32_t& FixItemFlag,
                      std::string& RecordSelect, uint8_t& SelectType, std::string& FieldItemList,
                      IBookDeptA& departments, IBookItemA& items, std::string& GetDataFormulaStr,
                      std::string& StartUpFormulaStr, std::string& CalcFormulaStr);

}  // namespace rpt
