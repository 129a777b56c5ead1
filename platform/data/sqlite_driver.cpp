// Registers the SQLite opener as this library is loaded.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/sqlite_connection.h"

namespace zp {

namespace {

bool registerOpener() {
  registerDatabaseDriver("sqlite", [](std::string_view path) -> std::shared_ptr<Connection> {
    if (path.empty()) throw DataError("no database file named after 'sqlite:'");
    return SqliteConnection::open(std::string(path));
  });
  return true;
}

const bool registered = registerOpener();

}  // namespace

}  // namespace zp
