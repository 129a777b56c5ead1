// Template definitions of commands.h.
#pragma once

#include "rptframe/definitions/definition_error.h"

namespace rpttool {

// Only a DefinitionError becomes a message; an exception of another type passes through to the
// caller. A parse that returns normally gives nullopt.
template <typename Parse>
std::optional<std::string> definitionFailure(const Encoding& encoding, Parse&& parse) {
  try {
    parse();
  } catch (const rpt::DefinitionError& error) {
    return encoding.out(error.what());
  }
  return std::nullopt;
}

template <typename WriteMembers>
Outcome objectOutcome(std::optional<std::string> error, WriteMembers&& writeMembers) {
  JsonWriter json;
  json.beginObject();
  writeMembers(json);
  // The message goes out twice: here as the last member of the document, and in the Outcome for
  // stderr.
  if (error) json.key("error").string(*error);
  json.endObject();
  return {json.text(), std::move(error)};
}

template <typename WriteItems>
Outcome arrayOutcome(std::optional<std::string> error, WriteItems&& writeItems) {
  if (!error) {
    JsonWriter json;
    json.beginArray();
    writeItems(json);
    json.endArray();
    return {json.text(), std::nullopt};
  }
  // objectOutcome closes the object and adds "error" itself, so this lambda writes "result" alone.
  return objectOutcome(std::move(error), [&](JsonWriter& json) {
    json.key("result").beginArray();
    writeItems(json);
    json.endArray();
  });
}

}  // namespace rpttool
