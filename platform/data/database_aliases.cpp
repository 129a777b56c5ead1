/*
 * Keeps the process-wide table that maps alias names to connection strings, and opens databases
 * through it. Names are upper-cased on the way into every map operation, which is what makes
 * lookups ignore ASCII case. openQuery and openCursor go through openConnection, which has resolve
 * turn the given text into a connection string first.
 */
#include "platform/data/database_aliases.h"

#include "platform/data/data_error.h"

namespace zp {

namespace {

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

void DatabaseAliases::define(std::string_view alias, std::string connectionString) {
  std::lock_guard lock(mutex_);
  aliases_[upperAscii(alias)] = std::move(connectionString);
}

bool DatabaseAliases::remove(std::string_view alias) {
  std::lock_guard lock(mutex_);
  return aliases_.erase(upperAscii(alias)) > 0;
}

void DatabaseAliases::clear() {
  std::lock_guard lock(mutex_);
  aliases_.clear();
}

std::optional<std::string> DatabaseAliases::find(std::string_view alias) const {
  std::lock_guard lock(mutex_);
  auto found = aliases_.find(upperAscii(alias));
  if (found == aliases_.end()) return std::nullopt;
  // Returns a copy, so the result stays valid once the lock is released and another thread
  // redefines the alias.
  return found->second;
}

std::string DatabaseAliases::resolve(std::string_view aliasOrConnection) const {
  // The table is asked first, so an alias wins over a connection string spelled the same. find
  // locks the mutex itself, and the mutex is not recursive, so resolve must not hold it here.
  if (auto connection = find(aliasOrConnection)) return *connection;
  if (isConnectionString(aliasOrConnection)) return std::string(aliasOrConnection);
  throw DataError("unknown database alias '" + std::string(aliasOrConnection) + "'");
}

DatabaseAliases& databaseAliases() {
  static DatabaseAliases registry;
  return registry;
}

std::shared_ptr<Connection> openConnection(std::string_view aliasOrConnection) {
  return openConnectionString(databaseAliases().resolve(aliasOrConnection));
}

std::unique_ptr<Dataset> openQuery(std::string_view aliasOrConnection, std::string_view sql, QueryOptions options) {
  return openConnection(aliasOrConnection)->openDataset(sql, options);
}

std::unique_ptr<Cursor> openCursor(std::string_view aliasOrConnection, std::string_view sql) {
  return openConnection(aliasOrConnection)->openCursor(sql);
}

}  // namespace zp
