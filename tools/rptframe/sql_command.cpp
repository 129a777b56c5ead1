// rptframe sql [--db NAME=sqlite:PATH ...] NAME SQL
#include "platform/data/data_error.h"
#include "platform/data/database_aliases.h"
#include "rptframe/definitions/sql_array.h"
#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int32_t kNeverAssigned = -1;

void defineAlias(const std::string& definition) {
  size_t eq = definition.find('=');
  if (eq == 0 || eq == std::string::npos) {
    throw UsageError("--db needs NAME=CONNECTION (sqlite:PATH, postgresql://...), not \"" + definition + "\"");
  }
  zp::databaseAliases().define(definition.substr(0, eq), definition.substr(eq + 1));
}

std::string hexOf(const zp::ByteArray& bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0xF];
  }
  return hex;
}

void writeCell(JsonWriter& json, const Encoding& enc, const zp::Variant& cell) {
  switch (cell.type()) {
    case zp::VarType::Empty:
    case zp::VarType::Null: json.null(); break;
    case zp::VarType::Boolean: json.boolean(cell.asBool()); break;
    case zp::VarType::String:
    case zp::VarType::OleStr: json.string(enc.out(cell.asString())); break;
    case zp::VarType::ByteArray: json.beginObject().key("bytes").string(hexOf(cell.asBytes())).endObject(); break;
    case zp::VarType::SmallInt:
    case zp::VarType::Integer:
    case zp::VarType::Byte:
    case zp::VarType::Int64: json.integer(cell.asInt64()); break;
    default: json.number(cell.asReal()); break;  // reals, currency, dates as day numbers
  }
}

}  // namespace

Outcome runSql(const Invocation& call) {
  for (const std::string& definition : call.args.values("db")) defineAlias(definition);
  // An alias or connection string names a file by its path: bytes, never converted.
  const std::string& database = call.args.positionals().at(0);
  std::string sql = argumentText(call, 1);
  // getAnyArray reports nothing, so a database that cannot be opened would
  // look like an empty result: say so instead.
  std::optional<std::string> error;
  try {
    zp::openConnection(database);
  } catch (const zp::DataError& e) {
    error = e.what();
  }
  int32_t rows = kNeverAssigned;
  int32_t cols = kNeverAssigned;
  zp::AnyArray cells = error ? zp::AnyArray{} : rpt::getAnyArray(database, sql, rows, cols);
  return objectOutcome(error, [&](JsonWriter& json) {
    json.key("rows").integer(rows);
    json.key("cols").integer(cols);
    json.key("cells").beginArray();
    for (const zp::Variant& cell : cells) writeCell(json, call.encoding, cell);
    json.endArray();
  });
}

}  // namespace rpttool
