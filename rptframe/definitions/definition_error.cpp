/*
 * Builds the messages of the parser errors from the key and the quoted text, for instance:
 * RecordSelect: "0x3" is not a valid integer value.
 */
#include "rptframe/definitions/definition_error.h"

namespace rpt {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// Key and text are copied, so the error outlives the lines the views point into.
DefinitionError::DefinitionError(std::string_view key, std::string_view text, const std::string& message)
    : std::runtime_error(message), key_(key), text_(text) {}

ConvertError::ConvertError(std::string_view key, std::string_view text)
    : DefinitionError(key, text, std::string(key) + " " + quoted(text) + " is not a valid integer value") {}

// The index counts from 0, so with 4 entries the first position out of bounds is 4.
ListIndexError::ListIndexError(std::string_view key, std::string_view text, int index, int count)
    : DefinitionError(key, text,
                      std::string(key) + " " + quoted(text) + ": list index " + std::to_string(index) +
                          " out of bounds (" + std::to_string(count) + " entries)"),
      index_(index),
      count_(count) {}

}  // namespace rpt
