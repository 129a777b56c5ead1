// Reading a whole file named on a command line or by a host.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT FileReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of a file. FileReadError "cannot read PATH: REASON" when it is
// missing, unreadable, or not a regular file (a folder reads as no text at
// all, which would pass for an empty file).
ZEL_EXPORT std::string readFileContent(const std::string& path);

// Writes all of bytes to an open file; false when the system refuses (a
// full disk), with errno telling why.
ZEL_EXPORT bool writeAll(int fd, const void* bytes, size_t size);

}  // namespace zp
