// rptframe: shows as JSON what the functions of librptframe make of their
// input: stored definition texts, an SQL query for a chart, page data, and
// the report formats of format files.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitParserFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "usage: rptframe SUBCOMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "Prints what a function of librptframe makes of its input, as one JSON\n"
    "document on stdout.\n"
    "\n"
    "Subcommands:\n"
    "  ibook FILE                                 ParseIBookDefStr\n"
    "  query [--preset KEY=VALUE ...] FILE        ParseIBookQueryDef\n"
    "  chart-layout [--multi] TEXT                ParseChartLayoutDataStr\n"
    "  chart-params FILE                          GetChartParaArray\n"
    "  split [--keep-empty-last] [--min N] TEXT SEP   SplitStringEx\n"
    "  parse-string [--trim] TEXT SEP             ParseString, ParseString2\n"
    "  memo FILE                                  convMemoText\n"
    "  sql [--db NAME=sqlite:PATH ...] DATABASE SQL   getAnyArray\n"
    "  convert-units VALUE DPI FROM TO            ConvertUnits\n"
    "  dbcs POS TEXT                              PosCharIsDBCS\n"
    "  page-read [--index N] [--data D=FILE ...] [--font NAME,SIZE] [--link-names] PAGE\n"
    "                                             PreviewPageDataRead\n"
    "  pos-valid FORMAT L T R B                   posIsValid\n"
    "  card-unit-valid FORMAT TOP BOTTOM          cardUnitIsValid\n"
    "  unit-much-line FORMAT TOP BOTTOM KIND INDEX   unitMuchLine\n"
    "  move-val FORMAT                            GetMoveVal\n"
    "  pic-pretreat [--which N | --selected] [-o1 PNG] [-o2 PNG] [-o PNG] FORMAT\n"
    "                                             PicPretreatment\n"
    "  paint-format [--ops FILE] -o PNG FORMAT    TRFmtPanel\n"
    "  paint-ruler --align top|left --size W,H [--ops FILE] -o PNG FORMAT\n"
    "                                             TTopRuler\n"
    "  paint-page --size W,H [--select N] [page-read options] [--ops FILE] -o PNG PAGE\n"
    "                                             TRmodiPanel\n"
    "FORMAT is a format file (docs/report-format-file.md).\n"
    "\n"
    "Options of every subcommand:\n"
    "  --encoding utf8|gbk   texts in files, arguments and output are UTF-8 (the\n"
    "                        default) or GBK bytes passed through\n"
    "  --help                the subcommand's own help\n"
    "  --                    ends the options (for a TEXT that begins with --)\n"
    "A FILE of - reads standard input.\n"
    "\n"
    "Exit status: 0 done; 1 the parser failed: its message on stderr and the JSON\n"
    "with the outputs as far as they were assigned and an \"error\" member (an\n"
    "array result is then printed as {\"result\":ARRAY,\"error\":MESSAGE}); 2 usage error.\n";

const CommandDef* findCommand(std::string_view name) {
  const auto& table = commandTable();
  auto it = std::ranges::find_if(table, [name](const CommandDef& c) { return c.name == name; });
  return it == table.end() ? nullptr : &*it;
}

int usageError(const std::string& message, std::string_view usage) {
  std::cerr << "rptframe: " << message << "\n\n" << usage;
  return kExitUsage;
}

int runCommand(const CommandDef& command, const std::vector<std::string>& args) {
  Arguments parsed = parseArguments(args, command.options);
  if (parsed.has("help")) {
    std::cout << command.usage;
    return kExitDone;
  }
  if (parsed.positionals().size() != command.positionals) {
    throw UsageError(std::string(command.name) + " takes " + std::to_string(command.positionals) +
                     " argument(s), not " + std::to_string(parsed.positionals().size()));
  }
  Outcome outcome = command.run(Invocation{parsed, Encoding::of(parsed)});
  std::cout << outcome.json << '\n';
  if (!outcome.error) return kExitDone;
  std::cerr << "rptframe: " << *outcome.error << '\n';
  return kExitParserFailed;
}

int run(const std::vector<std::string>& args) {
  if (args.empty()) return usageError("no subcommand", kUsage);
  if (args[0] == "--help" || args[0] == "help") {
    std::cout << kUsage;
    return kExitDone;
  }
  const CommandDef* command = findCommand(args[0]);
  if (!command) return usageError("unknown subcommand " + args[0], kUsage);
  try {
    return runCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()));
  } catch (const UsageError& error) {
    return usageError(error.what(), command->usage);
  }
}

}  // namespace

}  // namespace rpttool

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return rpttool::run(args);
}
