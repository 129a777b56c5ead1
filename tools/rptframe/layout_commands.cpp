// rptframe convert-units VALUE DPI FROM TO
// rptframe dbcs POS TEXT
// rptframe pos-valid FORMAT L T R B
// rptframe card-unit-valid FORMAT TOP BOTTOM
// rptframe unit-much-line FORMAT TOP BOTTOM KIND INDEX
// rptframe move-val FORMAT
#include <stdexcept>

#include "rptframe/layout/placement.h"
#include "rptframe/layout/units.h"
#include "tools/rptframe/commands.h"
#include "tools/rptframe/format_file.h"

namespace rpttool {

namespace {

// The index counts from 0 behind the subcommand name. runCommand has checked the number of
// arguments before the command runs; at would throw on a missing one.
int32_t integerArgument(const Invocation& call, size_t i, std::string_view what) {
  return parseIntegerArgument(call.args.positionals().at(i), what);
}

// A negative result of unitOf marks a text that names no unit; it must be caught before the cast,
// which would accept the number unchecked.
rpt::TUnits unitArgument(const Invocation& call, size_t i, std::string_view what) {
  int unit = rpt::unitOf(call.args.positionals().at(i));
  if (unit < 0) {
    throw UsageError(std::string(what) + " must be a unit (mmPixel, mmLoMetric, mmHiMetric, mmLoEnglish, "
                     "mmHiEnglish, mmTWIPS or 0 ... 5), not \"" + call.args.positionals().at(i) + "\"");
  }
  return rpt::TUnits(unit);
}

std::unique_ptr<FormatFile> formatArgument(const Invocation& call) {
  return readFormatFile(call.args.positionals().at(0), call.encoding);
}

// A bare true or false is a complete JSON document, so no object is built around it.
Outcome literal(bool value) { return {value ? "true" : "false", std::nullopt}; }

// Runs a placement check; a format without the table rows it needs fails
// with {"error":MESSAGE}.
template <typename Check>
Outcome placementOutcome(const Encoding& enc, Check&& check) {
  // Only the check itself runs inside this try. Callers read their arguments and the format file
  // beforehand, so exceptions from those steps are not turned into an error object here.
  try {
    return check();
  } catch (const std::invalid_argument& error) {
    return objectOutcome(enc.out(error.what()), [](JsonWriter&) {});
  }
}

// Writes an array in the order left, top, right, bottom, the same order in which runPosValid takes
// its arguments.
void writeRect(JsonWriter& json, const zp::Rect& r) {
  json.beginArray().integer(r.left).integer(r.top).integer(r.right).integer(r.bottom).endArray();
}

}  // namespace

Outcome runConvertUnits(const Invocation& call) {
  int32_t value = integerArgument(call, 0, "VALUE");
  int32_t dpi = integerArgument(call, 1, "DPI");
  // VALUE and DPI are read in earlier statements, so they are complained about first. C++ leaves
  // the order of the two unitArgument calls open: if both units are wrong, either may be the one
  // reported.
  int32_t result = rpt::ConvertUnits(value, dpi, unitArgument(call, 2, "FROM"), unitArgument(call, 3, "TO"));
  return {std::to_string(result), std::nullopt};
}

Outcome runDbcs(const Invocation& call) {
  return literal(rpt::PosCharIsDBCS(integerArgument(call, 0, "POS"), argumentText(call, 1)));
}

Outcome runPosValid(const Invocation& call) {
  // The braces make the four arguments evaluate left to right, so the first bad one is named. They
  // are parsed before the format file is read; FORMAT itself is argument 0.
  zp::Rect r{integerArgument(call, 1, "L"), integerArgument(call, 2, "T"), integerArgument(call, 3, "R"),
             integerArgument(call, 4, "B")};
  auto file = formatArgument(call);
  return placementOutcome(call.encoding, [&] {
    // Runs before any JSON is written, so an exception here leaves no half-built object. ValidRect
    // is printed as it stands after the check.
    bool valid = rpt::posIsValid(r, file->format);
    return objectOutcome(std::nullopt, [&](JsonWriter& json) {
      json.key("valid").boolean(valid);
      json.key("ValidRect");
      writeRect(json, file->format.ValidRect);
    });
  });
}

Outcome runCardUnitValid(const Invocation& call) {
  int32_t top = integerArgument(call, 1, "TOP"), bottom = integerArgument(call, 2, "BOTTOM");
  auto file = formatArgument(call);
  return placementOutcome(call.encoding, [&] { return literal(rpt::cardUnitIsValid(top, bottom, file->format)); });
}

Outcome runUnitMuchLine(const Invocation& call) {
  // All four numbers are parsed before the file is read, as in the other placement commands.
  int32_t top = integerArgument(call, 1, "TOP"), bottom = integerArgument(call, 2, "BOTTOM");
  int32_t kind = integerArgument(call, 3, "KIND"), index = integerArgument(call, 4, "INDEX");
  auto file = formatArgument(call);
  return placementOutcome(call.encoding,
                          [&] { return literal(rpt::unitMuchLine(top, bottom, kind, index, file->format)); });
}

Outcome runMoveVal(const Invocation& call) {
  auto file = formatArgument(call);
  return placementOutcome(call.encoding, [&] {
    // Must come before the writer: the results are not returned but read afterwards from the Move
    // fields of the same format, which f refers to.
    rpt::GetMoveVal(file->format);
    const rpt::TFEditDataRec& f = file->format;
    return objectOutcome(std::nullopt, [&](JsonWriter& json) {
      json.key("MoveLeft").number(f.MoveLeft).key("MoveRight").number(f.MoveRight);
      json.key("MoveUp").number(f.MoveUp).key("MoveDown").number(f.MoveDown);
    });
  });
}

}  // namespace rpttool
