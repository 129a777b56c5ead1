// Connection: an open database, reached through a connection string
// "SCHEME:TARGET" ("sqlite:PATH" for the embedded database). Drivers for
// further schemes (a server database) register an opener; the rest of the
// system sees only Connection, Cursor and Dataset.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/cursor.h"
#include "platform/data/dataset.h"
#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT QueryOptions {
  // Refuse edits even when the query could be written back.
  bool readOnly = false;
};

class ZEL_EXPORT Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  virtual ~Connection() = default;

  // Cursors and datasets keep their connection alive.
  // A forward-only reader of a query; DataError for a bad query.
  virtual std::unique_ptr<Cursor> openCursor(std::string_view sql) = 0;
  // An open dataset over a query. A dataset
  // whose records cannot be written back to one table is read-only.
  virtual std::unique_ptr<Dataset> openDataset(std::string_view sql, QueryOptions options = {}) = 0;
  // Runs statements; params are bound, in order, to the parameters of a
  // single statement. Returns the number of rows the last statement changed.
  virtual int64_t execute(std::string_view sql, const std::vector<Variant>& params = {}) = 0;

  virtual void beginTransaction() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  // Whether a transaction is open: false after commit or rollback, and after
  // a failure that made the database give the transaction up.
  virtual bool inTransaction() const = 0;
  // How long a statement waits for a row or table another connection holds
  // locked before it fails with DataError.
  virtual void setBusyTimeout(std::chrono::milliseconds timeout) = 0;
};

using ConnectionOpener = std::function<std::shared_ptr<Connection>(std::string_view target)>;

// Makes "scheme:" connection strings open through opener (replacing any
// earlier one). "sqlite" is registered from the start.
ZEL_EXPORT void registerDatabaseDriver(std::string scheme, ConnectionOpener opener);
// Whether text starts with the scheme of a registered driver and a colon.
ZEL_EXPORT bool isConnectionString(std::string_view text);
// Opens a connection string; DataError for an unknown scheme or a database
// that cannot be opened.
ZEL_EXPORT std::shared_ptr<Connection> openConnectionString(std::string_view connectionString);

}  // namespace zp
