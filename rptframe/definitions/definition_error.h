// The failures of the definition parsers that reach their caller.
//
// The parsers of inquiry books, queries and chart parameters stop at the
// first malformed value and throw one of these. Outputs assigned before the
// failure keep their new values; nothing is rolled back.
//
// what() names the key and quotes the offending text; key() and text() give
// the two parts on their own. Texts are GBK, as the definitions are.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace rpt {

class ZEL_EXPORT DefinitionError : public std::runtime_error {
 public:
  DefinitionError(std::string_view key, std::string_view text, const std::string& message);

  // The key of the definition line being read, e.g. "RecordSelect:".
  const std::string& key() const { return key_; }
  // The text that could not be used.
  const std::string& text() const { return text_; }

 private:
  std::string key_;
  std::string text_;
};

// A value that must be a decimal integer is not one (a count after "fRows=",
// a "FixItemFlag:" value, the "it:", "le:" or "de:" of an item line, ...).
class ZEL_EXPORT ConvertError : public DefinitionError {
 public:
  ConvertError(std::string_view key, std::string_view text);
};

// A list position that does not exist was asked for: a continued value whose
// line count runs past the last line, or a chart layout with no item at all.
class ZEL_EXPORT ListIndexError : public DefinitionError {
 public:
  // index: the position asked for; count: the number of entries there are.
  ListIndexError(std::string_view key, std::string_view text, int index, int count);

  int index() const { return index_; }
  int count() const { return count_; }

 private:
  int index_;
  int count_;
};

}  // namespace rpt
