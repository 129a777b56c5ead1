// The JSON texts of a string and a number, shared by the command-line tools
// (header only: tools/common builds no program of its own).
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tooljson {

// text as a JSON string: its bytes as given (the caller converts them to
// UTF-8), with quotes, backslashes and control characters escaped.
inline void appendJsonString(std::string& out, std::string_view text) {
  constexpr char kHexDigits[] = "0123456789abcdef";
  constexpr unsigned char kFirstPrintable = 0x20;
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte >= kFirstPrintable) {
          out += c;
        } else {
          out += "\\u00";
          out += kHexDigits[byte >> 4];
          out += kHexDigits[byte & 0xF];
        }
    }
  }
  out += '"';
}

// The shortest text that reads back as the same double; null when it is not
// finite (JSON has no infinities).
inline void appendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc() ? end : buffer);
}

}  // namespace tooljson
