// The error every picture file and stream operation throws: what failed and why.
#pragma once

#include <stdexcept>
#include <string>

namespace zp {

class ImageFileError : public std::runtime_error {
 public:
  explicit ImageFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zp
