/*
 * Appends JSON text directly to one string, with nesting tracked by a stack of flags. Every key,
 * value and opening bracket first passes through beforeValue, which decides on the comma. Calls
 * must balance, since brackets are not checked against each other.
 */
#include "tools/rptframe/json_writer.h"

#include "tools/common/json_text.h"

namespace rpttool {

using tooljson::appendJsonString;

// A value right after its key takes no comma, as the key already placed one. For {"a":1,"b":2} the
// comma is written by the second key call. With an empty stack the value is the document itself.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasMember_.empty()) {
    if (hasMember_.back()) out_ += ',';
    hasMember_.back() = true;
  }
}

JsonWriter& JsonWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  hasMember_.push_back(false);
  return *this;
}

// Needs an open level, as pop_back on an empty stack is undefined.
JsonWriter& JsonWriter::close(char bracket) {
  out_ += bracket;
  hasMember_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::beginObject() { return open('{'); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray() { return open('['); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  appendJsonString(out_, name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  beforeValue();
  appendJsonString(out_, text);
  return *this;
}

JsonWriter& JsonWriter::integer(int64_t value) {
  beforeValue();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::number(double value) {
  beforeValue();
  tooljson::appendJsonNumber(out_, value);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  beforeValue();
  out_ += "null";
  return *this;
}

}  // namespace rpttool
