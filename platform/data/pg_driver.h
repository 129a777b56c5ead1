// The PostgreSQL driver as the driver registry (connection.h) knows it: a
// library of its own, libzelpg.so, loaded the first time a database of one
// of these schemes is opened. Loaded (or linked), it registers its openers.
#pragma once

namespace zp {

inline constexpr const char* kPgDriverLibrary = "libzelpg.so";
inline constexpr const char* kPgSchemes[] = {"postgresql", "postgres"};

}  // namespace zp
