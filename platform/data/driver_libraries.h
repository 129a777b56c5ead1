// The database drivers as the driver registry (connection.h) knows them
// before they are loaded: each is a library of its own (SQLite, libpq and
// what they bring), loaded the first time a database of one of its schemes
// is opened. Loaded (or linked by the program), a driver registers its
// openers in place of the registry's.
#pragma once

#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT DriverLibrary {
  const char* scheme;
  const char* library;
};

inline constexpr DriverLibrary kDriverLibraries[] = {
    {"sqlite", "libzelsqlite.so"},
    {"postgresql", "libzelpg.so"},
    {"postgres", "libzelpg.so"},
};

}  // namespace zp
