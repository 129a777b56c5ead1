// Registers the PostgreSQL openers as this library is loaded.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/pg_connection.h"

namespace zp {

namespace {

// "postgresql://..." is a libpq URI as it stands; "postgresql:k=v ..."
// carries a key=value string.
bool registerOpeners() {
  for (const char* scheme : {"postgresql", "postgres"}) {
    registerDatabaseDriver(scheme, [scheme = std::string(scheme)](std::string_view target) -> std::shared_ptr<Connection> {
      std::string conninfo = target.starts_with("//") ? scheme + ":" + std::string(target) : std::string(target);
      return PgConnection::open(conninfo);
    });
  }
  return true;
}

const bool registered = registerOpeners();

}  // namespace

}  // namespace zp
