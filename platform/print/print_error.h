// PrintError: a printer that cannot be reached, a job the print system
// refuses, a document that cannot be written. The message is GBK, ready to
// show.
#pragma once

#include <stdexcept>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zp
