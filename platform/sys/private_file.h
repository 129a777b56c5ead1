// Writing into a file of a shared folder that this process made (a
// temporary file), without being sent elsewhere by a name swapped in the
// meantime.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/sys/export.h"

namespace zp {

// Replaces the content of the file at path. The name is opened without
// following a symbolic link and without creating anything, and the file
// must be a regular file of this user with no other name (a hard link
// planted in the folder has two); the bytes then go through that
// descriptor. Throws std::system_error naming the file otherwise.
ZEL_EXPORT void overwritePrivateFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace zp
