#include "platform/data/connection.h"

#include <map>
#include <mutex>

#include "platform/data/data_error.h"
#include "platform/data/pg_connection.h"
#include "platform/data/sqlite_connection.h"

namespace zp {

namespace {

constexpr char kSchemeSeparator = ':';

struct DriverRegistry {
  std::mutex mutex;
  std::map<std::string, ConnectionOpener> openers;

  DriverRegistry() {
    openers["sqlite"] = [](std::string_view path) -> std::shared_ptr<Connection> {
      if (path.empty()) throw DataError("no database file named after 'sqlite:'");
      return SqliteConnection::open(std::string(path));
    };
    // "postgresql://..." is a libpq URI as it stands; "postgresql:k=v ..."
    // carries a key=value string.
    for (const char* scheme : {"postgresql", "postgres"}) {
      openers[scheme] = [scheme](std::string_view target) -> std::shared_ptr<Connection> {
        std::string conninfo = target.starts_with("//") ? std::string(scheme) + ":" + std::string(target)
                                                        : std::string(target);
        return PgConnection::open(conninfo);
      };
    }
  }
};

DriverRegistry& drivers() {
  static DriverRegistry registry;
  return registry;
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The opener for the scheme text starts with, or an empty one.
ConnectionOpener openerFor(std::string_view text) {
  size_t colon = text.find(kSchemeSeparator);
  if (colon == std::string_view::npos || colon == 0) return {};
  DriverRegistry& registry = drivers();
  std::lock_guard lock(registry.mutex);
  auto found = registry.openers.find(lowerAscii(text.substr(0, colon)));
  return found == registry.openers.end() ? ConnectionOpener() : found->second;
}

}  // namespace

void registerDatabaseDriver(std::string scheme, ConnectionOpener opener) {
  DriverRegistry& registry = drivers();
  std::lock_guard lock(registry.mutex);
  registry.openers[lowerAscii(scheme)] = std::move(opener);
}

bool isConnectionString(std::string_view text) { return static_cast<bool>(openerFor(text)); }

std::shared_ptr<Connection> openConnectionString(std::string_view connectionString) {
  ConnectionOpener opener = openerFor(connectionString);
  if (!opener) throw DataError("unknown kind of database in '" + std::string(connectionString) + "'");
  return opener(connectionString.substr(connectionString.find(kSchemeSeparator) + 1));
}

}  // namespace zp
