// SqliteCursor: a Cursor straight over one prepared SQLite statement. The
// first row is read when it is first asked for, so a cursor that is opened
// and dropped unread costs only the statement's preparation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/cursor.h"
#include "platform/data/display_text_cache.h"
#include "platform/data/sqlite_connection.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT SqliteCursor final : public Cursor {
 public:
  // DataError for SQL that does not compile, returns no rows at all (a
  // statement that is not a query) or would change the database.
  SqliteCursor(std::shared_ptr<SqliteConnection> connection, std::string_view sql);

  int columnCount() const override { return static_cast<int>(names_.size()); }
  const std::string& columnName(int column) const override;
  FieldType columnType(int column) const override;

  bool eof() override;
  void next() override;

  bool isNull(int column) override;
  FieldType cellType(int column) override;
  Variant value(int column) override;
  std::string_view text(int column) override;
  std::span<const uint8_t> bytes(int column) override;
  std::string displayText(int column) override;
  void appendRow(std::span<const CellForm> formByType, AnyArray& out) override;

 private:
  void start() {
    if (!started_) readFirstRow();
  }
  void readFirstRow();
  int checked(int column) const {
    if (column < 0 || column >= columnCount()) outOfBounds(column);
    return column;
  }
  [[noreturn]] static void outOfBounds(int column);

  std::shared_ptr<SqliteConnection> connection_;
  SqliteStatement statement_;
  std::vector<std::string> names_;
  std::string text_;  // the last text(), converted to GBK
  std::vector<FieldType> types_;
  std::vector<DisplayTextCache> displayTexts_;  // per column, for appendRow
  bool started_ = false;
  bool atEnd_ = false;
};

// The declared field types of a prepared query's result columns, with
// auto-increment keys recognised from the table they come from.
ZEL_EXPORT std::vector<FieldType> resultColumnTypes(sqlite3* db, sqlite3_stmt* stmt);

}  // namespace zp
