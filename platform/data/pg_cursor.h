// PgCursor: a Cursor over the whole result of a PostgreSQL query, which the
// server sends at once; so the cursor knows its record count.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/cursor.h"
#include "platform/data/display_text_cache.h"
#include "platform/data/pg_connection.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT PgCursor final : public Cursor {
 public:
  // DataError for SQL the server refuses, a statement that is not a query
  // or one that would change the database.
  PgCursor(std::shared_ptr<PgConnection> connection, const std::string& sql);

  int recordCount() const override { return rows_; }
  int columnCount() const override { return static_cast<int>(names_.size()); }
  const std::string& columnName(int column) const override;
  FieldType columnType(int column) const override;

  bool eof() override { return row_ >= rows_; }
  void next() override {
    if (row_ < rows_) ++row_;
  }

  bool isNull(int column) override;
  // Columns of a type the layer does not know hold strings.
  FieldType cellType(int column) override;
  Variant value(int column) override;
  std::string_view text(int column) override;
  std::span<const uint8_t> bytes(int column) override;
  std::string displayText(int column) override;
  void appendRow(std::span<const CellForm> formByType, AnyArray& out) override;

 private:
  int checked(int column) const;
  std::string_view stored(int column) const;
  Variant content(int column, FieldType type) const;

  std::shared_ptr<PgConnection> connection_;
  PgResult result_;
  int rows_ = 0;
  int row_ = 0;
  std::vector<std::string> names_;
  std::vector<FieldType> types_;
  std::vector<DisplayTextCache> displayTexts_;
  std::string text_;
  ByteArray bytes_;
};

}  // namespace zp
