/*
 * Runs a query once and then decodes cells of the current row on demand from the server's texts.
 * The constructor copies out the column names and types; the single-cell readers check the column
 * and the row first, while columnName and columnType need no row and so work on an empty result.
 * text and bytes return views of buffers the cursor owns, so a view lasts until the next call of
 * the same method.
 */
#include "platform/data/pg_cursor.h"

#include <libpq-fe.h>

#include "platform/data/data_error.h"
#include "platform/data/field_value.h"
#include "platform/data/pg_values.h"
#include "platform/sys/gbk.h"

namespace zp {

// connection_ must stay declared before result_: members are initialised in declaration order, and
// the query runs on connection_ after the argument has been moved from.
PgCursor::PgCursor(std::shared_ptr<PgConnection> connection, const std::string& sql)
    : connection_(std::move(connection)), result_(connection_->query(sql)) {
  pg_result* r = result_.get();
  rows_ = PQntuples(r);
  for (int c = 0; c < PQnfields(r); ++c) {
    names_.push_back(utf8ToGbk(PQfname(r, c)));
    types_.push_back(fieldTypeOfPgType(PQftype(r, c)));
  }
  displayTexts_.resize(names_.size());
}

int PgCursor::checked(int column) const {
  if (column < 0 || column >= columnCount()) throw DataError("column " + std::to_string(column) + " out of bounds");
  if (row_ >= rows_) throw DataError("no current row");
  return column;
}

const std::string& PgCursor::columnName(int column) const {
  if (column < 0 || column >= columnCount()) throw DataError("column " + std::to_string(column) + " out of bounds");
  return names_[static_cast<size_t>(column)];
}

FieldType PgCursor::columnType(int column) const {
  if (column < 0 || column >= columnCount()) throw DataError("column " + std::to_string(column) + " out of bounds");
  return types_[static_cast<size_t>(column)];
}

// Does no checks, so callers validate the column and the row first. The view points into result_,
// which owns the cell.
std::string_view PgCursor::stored(int column) const {
  return {PQgetvalue(result_.get(), row_, column), static_cast<size_t>(PQgetlength(result_.get(), row_, column))};
}

bool PgCursor::isNull(int column) { return PQgetisnull(result_.get(), row_, checked(column)) != 0; }

FieldType PgCursor::cellType(int column) {
  FieldType type = types_[static_cast<size_t>(checked(column))];
  return type == FieldType::Unknown ? FieldType::String : type;
}

Variant PgCursor::value(int column) {
  // cellType also checks the column and the row, so the unchecked accesses below stay in range.
  FieldType type = cellType(column);
  if (isNull(column)) return Variant::null();
  return pgTextToValue(stored(column), type, names_[static_cast<size_t>(column)]);
}

std::string_view PgCursor::text(int column) {
  text_ = isNull(column) ? std::string() : utf8ToGbk(stored(column));
  return text_;
}

std::span<const uint8_t> PgCursor::bytes(int column) {
  Variant content = this->content(checked(column), cellType(column));
  bytes_ = content.isEmptyOrNull() ? ByteArray() : content.asBytes();
  return bytes_;
}

// A text column's content is its text in GBK; a bytea column's its bytes.
Variant PgCursor::content(int column, FieldType type) const {
  if (PQgetisnull(result_.get(), row_, column)) return Variant::null();
  std::string_view text = stored(column);
  ByteArray bytes;
  if (fieldFamily(type) == FieldFamily::Bytes) {
    bytes = pgHexToBytes(text);
  } else {
    std::string gbk = utf8ToGbk(text);
    bytes.assign(gbk.begin(), gbk.end());
  }
  // An empty string or an empty bytea becomes null here, the same as SQL NULL.
  if (bytes.empty()) return Variant::null();
  return Variant::bytes(std::move(bytes));
}

std::string PgCursor::displayText(int column) {
  FieldType type = cellType(column);
  return fieldValueAsText({type, names_[static_cast<size_t>(column)]}, value(column));
}

// Appends one entry per column, a null for a NULL cell, so positions in out keep matching columns.
// It does not move to the next row. formByType is indexed by field type, hence the size check
// before the loop.
void PgCursor::appendRow(std::span<const CellForm> formByType, AnyArray& out) {
  if (row_ >= rows_) throw DataError("no current row");
  if (formByType.size() < kFieldTypeCount) throw DataError("a cell form is missing for some field types");
  for (int c = 0; c < columnCount(); ++c) {
    const size_t i = static_cast<size_t>(c);
    if (PQgetisnull(result_.get(), row_, c)) {
      out.pushNull();
      continue;
    }
    const FieldType type = types_[i] == FieldType::Unknown ? FieldType::String : types_[i];
    switch (formByType[static_cast<size_t>(type)]) {
      case CellForm::Native: out.push_back(pgTextToValue(stored(c), type, names_[i])); break;
      case CellForm::TrimmedText: appendTrimmedText(stored(c), out); break;
      case CellForm::Content: out.push_back(content(c, type)); break;
      case CellForm::DisplayText:
        // The formatted text depends on the column's type and name as well as on the stored text,
        // so each column has its own cache.
        out.pushString(displayTexts_[i].textOf(stored(c), [&] {
          return fieldValueAsText({type, names_[i]}, pgTextToValue(stored(c), type, names_[i]));
        }));
        break;
    }
  }
}

}  // namespace zp
