// A minimal JSON writer for the tool's output: UTF-8 strings, numbers that
// read back to the same double, literals.
#pragma once

#include <string>
#include <string_view>

namespace zeltool {

void appendJsonString(std::string& out, std::string_view utf8);
void appendJsonNumber(std::string& out, double value);

}  // namespace zeltool
