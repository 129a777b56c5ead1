#include "rptframe/definitions/sql_array.h"

#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/database_aliases.h"

namespace rpt {

namespace {

using zp::Cursor;
using zp::FieldType;
using zp::Variant;

constexpr std::string_view kGroupMark = " GROUP ";
constexpr std::string_view kFromMark = " FROM ";
constexpr std::string_view kOrderMark = " ORDER ";
constexpr std::string_view kAggregateMarks[] = {"COUNT(*)", " SUM(", " MAX(", " MIN(", " AVG("};
constexpr std::string_view kCountingSelect = "SELECT COUNT(*) ";
// A query without FROM returns one row (or none).
constexpr int32_t kRowsWithoutFrom = 1;
constexpr int32_t kAggregateRows = 1;

// What the text of the query says about its rows.
struct QueryShape {
  std::string upper;  // ASCII letters upper-cased, line breaks and tabs as blanks: positions as in the SQL
  bool grouped = false;
  bool aggregate = false;
};

QueryShape shapeOf(const std::string& sql) {
  QueryShape shape;
  shape.upper = sql;
  for (char& c : shape.upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  shape.grouped = shape.upper.find(kGroupMark) != std::string::npos;
  for (std::string_view mark : kAggregateMarks) {
    if (shape.upper.find(mark) != std::string::npos) shape.aggregate = true;
  }
  return shape;
}

// "SELECT COUNT(*)" and the caller's text from " FROM " up to " ORDER ";
// empty when there is no " FROM ".
std::string countingSql(const std::string& sql, const QueryShape& shape) {
  size_t from = shape.upper.find(kFromMark);
  if (from == std::string::npos) return {};
  size_t order = shape.upper.find(kOrderMark, from);
  size_t end = order == std::string::npos ? sql.size() : order;
  return std::string(kCountingSelect) + sql.substr(from, end - from);
}

int32_t toRowCount(int64_t count) {
  if (count < 0 || count > std::numeric_limits<int32_t>::max()) {
    throw zp::DataError("row count " + std::to_string(count) + " out of range");
  }
  return static_cast<int32_t>(count);
}

// The number of rows the query returns by its counting query: one per
// group when grouped, else the count; -1 when the counting query returns no
// row for a query that is not aggregate.
int32_t countedRows(zp::Connection& connection, const std::string& sql, const QueryShape& shape) {
  std::string counting = countingSql(sql, shape);
  if (counting.empty()) return kRowsWithoutFrom;
  std::unique_ptr<Cursor> count = connection.openCursor(counting);
  if (count->eof()) return shape.aggregate ? kAggregateRows : -1;
  if (!shape.grouped) return toRowCount(count->value(0).asInt64());
  int64_t groups = 0;
  for (; !count->eof(); count->next()) ++groups;
  return toRowCount(groups);
}

enum class CellRule : uint8_t { Native, DisplayText, TrimmedText, Bytes };

// ORDER FIELD_TYPES: one rule per zp::FieldType.
constexpr CellRule kCellRules[] = {
    CellRule::Native,       // unknown: resolved per value
    CellRule::TrimmedText,  // string
    CellRule::Bytes,        // memo
    CellRule::Native,       // small integer
    CellRule::Native,       // integer
    CellRule::Native,       // word
    CellRule::Native,       // auto-increment
    CellRule::Native,       // large integer
    CellRule::Native,       // float
    CellRule::Native,       // currency
    CellRule::Native,       // boolean
    CellRule::DisplayText,  // date
    CellRule::DisplayText,  // time
    CellRule::DisplayText,  // date-time
    CellRule::Bytes,        // blob
    CellRule::Bytes,        // graphic
};
static_assert(std::size(kCellRules) == static_cast<size_t>(FieldType::Graphic) + 1, "one rule per field type");

CellRule cellRule(FieldType type) { return kCellRules[static_cast<size_t>(type)]; }

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

Variant trimmedText(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  if (begin == end) return Variant::null();
  return Variant::string(std::string(text.substr(begin, end - begin)));
}

Variant cellValue(Cursor& cursor, int column, FieldType type) {
  if (cursor.isNull(column)) return Variant::null();
  if (type == FieldType::Unknown) type = cursor.cellType(column);
  switch (cellRule(type)) {
    case CellRule::DisplayText: return Variant::string(cursor.displayText(column));
    case CellRule::TrimmedText: return trimmedText(cursor.text(column));
    case CellRule::Bytes: {
      std::span<const uint8_t> content = cursor.bytes(column);
      if (content.empty()) return Variant::null();
      return Variant::bytes(zp::ByteArray(content.begin(), content.end()));
    }
    case CellRule::Native: break;
  }
  return cursor.value(column);
}

// Reads every row into result, which holds room for the expected rows;
// surplus rows are appended. rowCount counts the rows read.
void readRows(Cursor& cursor, int32_t columns, zp::AnyArray& result, int32_t& rowCount) {
  std::vector<FieldType> types;
  for (int c = 0; c < columns; ++c) types.push_back(cursor.columnType(c));
  const size_t width = static_cast<size_t>(columns);
  for (; !cursor.eof(); cursor.next()) {
    size_t base = static_cast<size_t>(rowCount) * width;
    if (base + width > result.size()) result.resize(base + width);
    for (int c = 0; c < columns; ++c) result[base + static_cast<size_t>(c)] = cellValue(cursor, c, types[c]);
    ++rowCount;
  }
}

void runQuery(const std::string& databaseName, const std::string& sqlText, int32_t& rowCount, int32_t& columnCount,
              zp::AnyArray& result) {
  std::shared_ptr<zp::Connection> connection = zp::openConnection(databaseName);
  // The cursor reads nothing until its first row is asked for, so opening it
  // before the count costs nothing and serves as the query opened again.
  std::unique_ptr<Cursor> cursor = connection->openCursor(sqlText);
  rowCount = cursor->recordCount();
  QueryShape shape = shapeOf(sqlText);
  if (rowCount == -1) {
    if (shape.aggregate && !shape.grouped) {
      rowCount = kAggregateRows;
    } else {
      rowCount = countedRows(*connection, sqlText, shape);
      if (rowCount == -1 || rowCount == 0) return;
    }
  }
  if (rowCount == 0) {
    if (!shape.aggregate) return;
    rowCount = kAggregateRows;
  }
  columnCount = cursor->columnCount();
  const int32_t expected = rowCount;
  result.assign(static_cast<size_t>(expected) * static_cast<size_t>(columnCount), Variant());
  rowCount = 0;
  readRows(*cursor, columnCount, result, rowCount);
  if (rowCount < expected) {
    // An aggregate that returns no row still answers with one row, of Nulls.
    bool nullRow = shape.aggregate && rowCount == 0;
    size_t rowsKept = nullRow ? 1 : static_cast<size_t>(rowCount);
    result.resize(rowsKept * static_cast<size_t>(columnCount));
    if (nullRow) result.assign(result.size(), Variant::null());
  }
}

}  // namespace

zp::AnyArray getAnyArray(const std::string& databaseName, const std::string& sqlText, int32_t& rowCount,
                         int32_t& columnCount) {
  zp::AnyArray result;
  try {
    runQuery(databaseName, sqlText, rowCount, columnCount, result);
  } catch (...) {
    return {};
  }
  return result;
}

}  // namespace rpt
