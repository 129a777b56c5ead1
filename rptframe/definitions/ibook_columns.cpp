/*
 * Builds the columns an inquiry book starts with from two constant tables, and recognises their
 * names. startColumns takes the whole predefined table, then the fixed entries whose flag bits are
 * set. The caller later finds a column by its place in the name list, so items and names have to
 * stay in step.
 */
#include "rptframe/definitions/ibook_columns.h"

#include <algorithm>

namespace rpt {

namespace {

constexpr uint8_t kNumberColumn = 0;
constexpr uint8_t kCodeColumn = 3;

struct ColumnDef {
  const char* colName;
  uint8_t itemType;
  const char* fieldName;
  uint8_t width;
};

constexpr ColumnDef kPredefinedColumns[] = {
    {"年", kNumberColumn, "iyear", 5},
    {"月", kNumberColumn, "imonth", 3},
    {"单位代码", kCodeColumn, "dcode", 8},
    {"序号", kNumberColumn, "idno", 5},
};

// Indexed by the bit of FixItemFlag. The field name is the letter of the
// column followed by "code"; the letters in bit order read "bwcthipg".
constexpr ColumnDef kFixedColumns[kFixedColumnBits] = {
    {"部门人员码", kCodeColumn, "bcode", 9},
    {"人员码", kCodeColumn, "wcode", 8},
    {"客户码", kCodeColumn, "ccode", 8},
    {"预算单号", kCodeColumn, "tcode", 20},
    {"合同号", kCodeColumn, "hcode", 20},
    {"发票号", kCodeColumn, "icode", 20},
    {"数据码", kCodeColumn, "pcode", 8},
    {"商品码", kCodeColumn, "gcode", 12},
};

// Fields the table does not cover keep their defaults, so Decimals is 0 and both flags are false
// until an item line sets them.
IBookItem itemOf(const ColumnDef& def) {
  IBookItem item;
  item.ColName = def.colName;
  item.ItemType = def.itemType;
  item.FieldName = def.fieldName;
  item.Width = def.width;
  return item;
}

// Appends to both lists together, so a name and its item share one position.
void addColumn(StartColumns& columns, const ColumnDef& def) {
  columns.items.push_back(itemOf(def));
  columns.enabledNames.emplace_back(def.colName);
}

}  // namespace

StartColumns startColumns(uint32_t fixItemFlag) {
  StartColumns columns;
  for (const ColumnDef& def : kPredefinedColumns) addColumn(columns, def);
  for (int bit = 0; bit < kFixedColumnBits; ++bit) {
    // A flag of 5 has bits 0 and 2 set, which puts 部门人员码 at position 4 and 客户码 at position 5.
    if (fixItemFlag & (1u << bit)) addColumn(columns, kFixedColumns[bit]);
  }
  return columns;
}

// Looks at the fixed columns whatever the flag says, so the caller can tell a switched-off column
// from a user's own.
bool isFixedColumnName(std::string_view name) {
  auto named = [name](const ColumnDef& def) { return name == def.colName; };
  return std::ranges::any_of(kPredefinedColumns, named) || std::ranges::any_of(kFixedColumns, named);
}

}  // namespace rpt
