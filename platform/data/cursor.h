// Cursor: the forward-only result of a query, read row by row straight
// from the database. It stands on the first row once opened (eof() when
// there is none); next() steps. Texts and contents read from a row stay
// valid until the next step. A null value reads as Null, an empty text and
// empty content.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/data/field_type.h"
#include "platform/sys/any_array.h"
#include "platform/sys/export.h"

namespace zp {

// How appendRow delivers a value.
enum class CellForm : uint8_t {
  Native,       // value()
  DisplayText,  // displayText(), as a string
  TrimmedText,  // text() without leading and trailing blanks and control characters
  Content,      // bytes(), as a byte array
};

class ZEL_EXPORT Cursor {
 public:
  Cursor() = default;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  virtual ~Cursor() = default;

  // The number of rows when the database knows it before reading them; -1 otherwise.
  virtual int recordCount() const { return -1; }
  virtual int columnCount() const = 0;
  virtual const std::string& columnName(int column) const = 0;
  // The declared type of the column; Unknown when the query gives none (an expression).
  virtual FieldType columnType(int column) const = 0;

  virtual bool eof() = 0;
  virtual void next() = 0;

  virtual bool isNull(int column) = 0;
  // The column's type, or for an Unknown column the type of the value the
  // current row stores (large integer, float, string or blob).
  virtual FieldType cellType(int column) = 0;
  // The value in the native form of cellType (field_value.h); DataError when
  // the stored value does not read as that type.
  virtual Variant value(int column) = 0;
  // The stored text as GBK, valid until the next call.
  virtual std::string_view text(int column) = 0;
  virtual std::span<const uint8_t> bytes(int column) = 0;
  // The text a user sees: date-times in the display formats, numbers in general format.
  virtual std::string displayText(int column) = 0;

  // Appends the current row to out, one variant per column in the form
  // formByType gives for the column's cellType (one form per FieldType, in
  // its order). A null value, a trimmed text with nothing left and empty
  // content all give Null. The fast way to read many rows.
  virtual void appendRow(std::span<const CellForm> formByType, AnyArray& out) = 0;
};

// Appends a stored UTF-8 text to out as a TrimmedText cell: GBK, without
// leading and trailing blanks and control characters; Null when nothing is left.
ZEL_EXPORT void appendTrimmedText(std::string_view utf8Text, AnyArray& out);

}  // namespace zp
