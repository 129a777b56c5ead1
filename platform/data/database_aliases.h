// Database aliases: the names under which hosts and report definitions
// refer to databases, each standing for a connection string
// ("sqlite:/path/to/file.db"). The registry is process-wide; alias names
// compare ignoring ASCII case. Wherever a database is named, a connection
// string may stand instead of an alias.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/cursor.h"
#include "platform/data/dataset.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT DatabaseAliases {
 public:
  // Defines or redefines an alias.
  void define(std::string_view alias, std::string connectionString);
  bool remove(std::string_view alias);
  void clear();
  std::optional<std::string> find(std::string_view alias) const;
  // The connection string an alias stands for; a connection string itself
  // when given one. DataError naming it when it is neither.
  std::string resolve(std::string_view aliasOrConnection) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> aliases_;  // by upper-cased name
};

ZEL_EXPORT DatabaseAliases& databaseAliases();

// A connection to the database an alias or connection string names.
ZEL_EXPORT std::shared_ptr<Connection> openConnection(std::string_view aliasOrConnection);
// An open dataset over a query of that database.
ZEL_EXPORT std::unique_ptr<Dataset> openQuery(std::string_view aliasOrConnection, std::string_view sql,
                                              QueryOptions options = {});
// A forward-only reader of a query of that database.
ZEL_EXPORT std::unique_ptr<Cursor> openCursor(std::string_view aliasOrConnection, std::string_view sql);

}  // namespace zp
