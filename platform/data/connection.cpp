/*
 * Finds the opener for the scheme of a connection string in one registry shared by all callers.
 * Schemes listed in kDriverLibraries begin with an opener that loads the driver's library on first
 * use; the library's own registration then replaces it, so later connections go straight to the
 * driver.
 */
#include "platform/data/connection.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/data/data_error.h"
#include "platform/data/driver_libraries.h"
#include "platform/sys/module.h"

namespace zp {

namespace {

constexpr char kSchemeSeparator = ':';

std::shared_ptr<Connection> openAfterLoading(const DriverLibrary& driver, std::string_view target);

struct DriverRegistry {
  std::mutex mutex;
  std::map<std::string, ConnectionOpener> openers;
  // Schemes whose driver library is not loaded yet.
  std::set<std::string> notLoaded;

  DriverRegistry() {
    for (const DriverLibrary& driver : kDriverLibraries) {
      // Lookups convert the scheme to lower case but this key is stored as written, so
      // kDriverLibraries must list its schemes in lower case.
      openers[driver.scheme] = [&driver](std::string_view target) { return openAfterLoading(driver, target); };
      notLoaded.insert(driver.scheme);
    }
  }
};

// Built on first use, so a driver can register during static initialisation, whatever the order.
DriverRegistry& drivers() {
  static DriverRegistry registry;
  return registry;
}

std::shared_ptr<Connection> openAfterLoading(const DriverLibrary& driver, std::string_view target) {
  // Loads without holding the mutex, because the library registers its driver during loading and
  // registerDatabaseDriver takes the same non-recursive mutex.
  loadModule(driver.library);
  DriverRegistry& registry = drivers();
  ConnectionOpener opener;
  {
    std::lock_guard lock(registry.mutex);
    // Without this check the opener fetched below would still be the loading one, and it would
    // call itself without end.
    if (registry.notLoaded.count(driver.scheme) != 0) {
      throw DataError(std::string(driver.library) + " was loaded but registered no '" + driver.scheme + "' driver");
    }
    opener = registry.openers[driver.scheme];
  }
  return opener(target);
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
  // Returns a copy, so the opener runs after the mutex is released.
  return found == registry.openers.end() ? ConnectionOpener() : found->second;
}

}  // namespace

void registerDatabaseDriver(std::string scheme, ConnectionOpener opener) {
  DriverRegistry& registry = drivers();
  std::lock_guard lock(registry.mutex);
  const std::string key = lowerAscii(scheme);
  registry.openers[key] = std::move(opener);
  registry.notLoaded.erase(key);
}

// Loads no library. A path such as "C:\data" counts only if a scheme "c" is registered.
bool isConnectionString(std::string_view text) { return static_cast<bool>(openerFor(text)); }

std::shared_ptr<Connection> openConnectionString(std::string_view connectionString) {
  ConnectionOpener opener = openerFor(connectionString);
  if (!opener) throw DataError("unknown kind of database in '" + std::string(connectionString) + "'");
  // Splits at the first colon only: "sqlite:C:\a.db" gives the target "C:\a.db".
  return opener(connectionString.substr(connectionString.find(kSchemeSeparator) + 1));
}

}  // namespace zp
