// DataError: the one failure the database access layer raises. Its message
// names what failed (the field, the dataset, the database) and why.
#pragma once

#include <stdexcept>
#include <string>

namespace zp {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zp
