// The error every picture file and stream operation throws: what failed and why.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT ImageFileError : public std::runtime_error {
 public:
  explicit ImageFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zp
