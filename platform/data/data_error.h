// DataError: the one failure the database access layer raises. Its message
// names what failed (the field, the dataset, the database) and why.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zp
