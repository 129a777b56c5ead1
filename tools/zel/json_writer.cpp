/*
 * Appends JSON literals to a caller's buffer and leaves what is already there, so an object can be
 * built piece by piece.
 */
#include "tools/zel/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zeltool {

void appendJsonString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void appendJsonNumber(std::string& out, double value) {
  // JSON has no spelling for NaN or infinity.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  // The text gets no terminating null, so result.ptr marks its end.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace zeltool
