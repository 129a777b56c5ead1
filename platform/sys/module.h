// Modules: parts of the libraries loaded when they are first needed, so a
// program that never shows a box or reaches a PostgreSQL server never loads
// the graphics, printing or libpq stacks. A module is an ordinary shared
// library (a host may also link it); when it is loaded, by either way, its
// static initialisers register what it provides with the library that asked.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/sys/export.h"

namespace zp {

// A module could not be loaded: the message names the file, the places
// searched and the loader's own reason.
class ZEL_EXPORT ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Loads the shared library `fileName` (such as "libzelboxes.so") once per
// process and keeps it loaded. It is looked for first in the folder of the
// library that holds this function (the libraries are installed side by
// side), then where the dynamic loader looks (LD_LIBRARY_PATH, the loader's
// cache). Loading an already loaded module does nothing more. Answers its
// handle, for dlsym. Throws ModuleError.
ZEL_EXPORT void* loadModule(const std::string& fileName);

// The folder this library was loaded from, without a trailing slash.
ZEL_EXPORT std::string libraryFolder();

}  // namespace zp
