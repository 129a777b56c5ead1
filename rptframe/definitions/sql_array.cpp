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

using zp::CellForm;

// The cell of each field type, as the data model of the result says.
// ORDER FIELD_TYPES: one form per zp::FieldType.
constexpr CellForm kCellForms[] = {
    CellForm::Native,       // unknown: the cursor gives the stored value's own type
    CellForm::TrimmedText,  // string
    CellForm::Content,      // memo
    CellForm::Native,       // small integer
    CellForm::Native,       // integer
    CellForm::Native,       // word
    CellForm::Native,       // auto-increment
    CellForm::Native,       // large integer
    CellForm::Native,       // float
    CellForm::Native,       // currency
    CellForm::Native,       // boolean
    CellForm::DisplayText,  // date
    CellForm::DisplayText,  // time
    CellForm::DisplayText,  // date-time
    CellForm::Content,      // blob
    CellForm::Content,      // graphic
};
static_assert(std::size(kCellForms) == zp::kFieldTypeCount, "one form per field type");

// Appends every row to result; rowCount counts the rows read.
void readRows(Cursor& cursor, zp::AnyArray& result, int32_t& rowCount) {
  for (; !cursor.eof(); cursor.next()) {
    cursor.appendRow(kCellForms, result);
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
  // Room for the rows expected; rows beyond them are appended, and the
  // array holds exactly the rows that arrived.
  result.reserve(static_cast<size_t>(expected) * static_cast<size_t>(columnCount));
  rowCount = 0;
  readRows(*cursor, result, rowCount);
  // An aggregate that returns no row still answers with one row, of Nulls.
  if (shape.aggregate && rowCount == 0) result.assign(static_cast<size_t>(columnCount), Variant::null());
  // Fewer rows than counted: the caller keeps no room for the missing ones.
  if (rowCount < expected) result.shrink_to_fit();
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
