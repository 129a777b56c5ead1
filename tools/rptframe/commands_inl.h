// Template definitions of commands.h.
#pragma once

#include "rptframe/definitions/definition_error.h"

namespace rpttool {

template <typename Parse>
std::optional<std::string> definitionFailure(const Encoding& encoding, Parse&& parse) {
  try {
    parse();
  } catch (const rpt::DefinitionError& error) {
    return encoding.out(error.what());
  }
  return std::nullopt;
}

template <typename WriteItems>
void writeArrayResult(JsonWriter& json, const std::optional<std::string>& error, WriteItems&& writeItems) {
  if (error) json.beginObject().key("result");
  json.beginArray();
  writeItems();
  json.endArray();
  if (error) {
    writeError(json, error);
    json.endObject();
  }
}

}  // namespace rpttool
