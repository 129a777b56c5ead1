// A small JSON writer for the tool's output: one document, built by calls in
// document order, commas placed by the writer. Strings are written as the
// bytes given (the caller converts them to UTF-8), with quotes, backslashes
// and control characters escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rpttool {

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The key of the next member of the open object.
  JsonWriter& key(std::string_view name);

  JsonWriter& string(std::string_view text);
  JsonWriter& integer(int64_t value);
  JsonWriter& number(double value);  // shortest text that reads back the same; null when not finite
  JsonWriter& boolean(bool value);
  JsonWriter& null();

  const std::string& text() const { return out_; }

 private:
  void beforeValue();
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);

  std::string out_;
  // Per open object or array: whether it has a member yet.
  std::vector<bool> hasMember_;
  bool afterKey_ = false;
};

}  // namespace rpttool
