// rptframe split [--keep-empty-last] [--min N] TEXT SEP
// rptframe parse-string [--trim] TEXT SEP
// rptframe memo FILE
#include "rptframe/definitions/split_utils.h"
#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

Outcome stringArray(const Encoding& enc, const std::vector<std::string>& texts) {
  return arrayOutcome(std::nullopt, [&](JsonWriter& json) {
    for (const std::string& text : texts) json.string(enc.out(text));
  });
}

}  // namespace

Outcome runSplit(const Invocation& call) {
  std::optional<std::string> min = call.args.value("min");
  // Without --min the minimum is 0.
  int32_t minLength = min ? parseIntegerArgument(*min, "--min") : 0;
  // The flag is inverted here: an empty last piece is dropped by default, and --keep-empty-last
  // keeps it.
  bool dropEmptyLast = !call.args.has("keep-empty-last");
  rpt::StrArray pieces = rpt::SplitStringEx(argumentText(call, 0), argumentText(call, 1), dropEmptyLast, minLength);
  return stringArray(call.encoding, pieces);
}

Outcome runParseString(const Invocation& call) {
  zp::StringList list;
  // Both functions take the same arguments, so --trim only decides which one the pointer holds.
  auto cut = call.args.has("trim") ? rpt::ParseString2 : rpt::ParseString;
  cut(argumentText(call, 0), list, argumentText(call, 1));
  return stringArray(call.encoding, list.lines());
}

Outcome runMemo(const Invocation& call) {
  std::string text = inputText(call);
  // The conversion works in place, so the untouched text is kept to tell whether anything changed.
  // The length reported below is that of the converted text, in bytes, not characters.
  std::string adjusted = text;
  rpt::convMemoText(adjusted);
  return objectOutcome(std::nullopt, [&](JsonWriter& json) {
    json.key("changed").boolean(adjusted != text);
    json.key("length").integer(static_cast<int64_t>(adjusted.size()));
  });
}

}  // namespace rpttool
