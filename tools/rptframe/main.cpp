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

// These values are the exit statuses promised in kUsageTail; change both together.
constexpr int kExitDone = 0;
constexpr int kExitParserFailed = 1;
constexpr int kExitUsage = 2;

// overview() puts the lines of each command from the table between this head and kUsageTail, so a
// new table entry appears in the help without a change here.
constexpr std::string_view kUsageHead =
    "usage: rptframe SUBCOMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "Shows what the report framework makes of stored definitions, report pages and\n"
    "queries, as one JSON document on stdout.\n"
    "\n"
    "Subcommands:\n";

constexpr std::string_view kUsageTail =
    "\n"
    "Options of every subcommand:\n"
    "  --encoding utf8|gbk   texts in files, arguments and output are UTF-8 (the\n"
    "                        default) or GBK bytes passed through\n"
    "  --help                the subcommand's own help\n"
    "  --                    ends the options (for a TEXT that begins with --)\n"
    "A FILE of - reads standard input. FORMAT is a report format file\n"
    "(docs/report-format-file.md).\n"
    "\n"
    "Exit status: 0 done; 1 the work failed: the reason on stderr, and the JSON with\n"
    "what was done and an \"error\" member (an array result is then printed as\n"
    "{\"result\":ARRAY,\"error\":MESSAGE}); 2 usage error.\n";

// A subcommand's lines in the overview: its usage line without "usage: rptframe "
// and the options every subcommand has, then what it does.
std::string overviewOf(const CommandDef& command) {
  // Only the first line of the usage text is kept; without a line break, find gives npos and
  // substr takes the whole text.
  std::string_view usage = command.usage;
  std::string first(usage.substr(0, usage.find('\n')));
  // Each piece is cut out once if present. "usage: rptframe ibook [--encoding utf8|gbk] FILE"
  // becomes "ibook FILE".
  for (std::string_view common : {"usage: rptframe ", "[--encoding utf8|gbk] "}) {
    if (size_t at = first.find(common); at != std::string::npos) first.erase(at, common.size());
  }
  std::string lines = "  " + first + "\n";
  if (!command.summary.empty()) lines += "      " + std::string(command.summary) + "\n";
  return lines;
}

std::string overview() {
  std::string text(kUsageHead);
  for (const CommandDef& command : commandTable()) text += overviewOf(command);
  return text + std::string(kUsageTail);
}

// Names must match exactly, case included. The result points into the command table, not to a
// copy, and is nullptr for an unknown name.
const CommandDef* findCommand(std::string_view name) {
  const auto& table = commandTable();
  auto it = std::ranges::find_if(table, [name](const CommandDef& c) { return c.name == name; });
  return it == table.end() ? nullptr : &*it;
}

// A usage error names what is wrong and where to read more, without the whole help.
int usageError(const std::string& message, std::string_view helpCommand) {
  // Goes to stderr, so a program reading stdout as JSON never meets this text.
  std::cerr << "rptframe: " << message << "\n(see " << helpCommand << ")\n";
  return kExitUsage;
}

int runCommand(const CommandDef& command, const std::vector<std::string>& args) {
  Arguments parsed = parseArguments(args, command.options);
  // Tested before the arguments are counted, so --help works without the arguments the command
  // otherwise needs.
  if (parsed.has("help")) {
    std::cout << command.usage;
    return kExitDone;
  }
  size_t given = parsed.positionals().size();
  // A maxPositionals below positionals has no effect: with 2 and 0 the command takes exactly 2.
  // With 1 and 3 it takes 1 to 3, and the message says so.
  size_t most = std::max(command.positionals, command.maxPositionals);
  if (given < command.positionals || given > most) {
    std::string count = std::to_string(command.positionals);
    if (most == kNoLimit) count += " or more";
    else if (most > command.positionals) count += " to " + std::to_string(most);
    throw UsageError(std::string(command.name) + " takes " + count + " argument(s), not " + std::to_string(given));
  }
  Outcome outcome = command.run(Invocation{parsed, Encoding::of(parsed)});
  // The JSON is printed before the error is looked at, so a failed run still delivers what it has
  // on stdout. The reason follows on stderr and the status becomes 1.
  std::cout << outcome.json << '\n';
  if (!outcome.error) return kExitDone;
  std::cerr << "rptframe: " << *outcome.error << '\n';
  return kExitParserFailed;
}

// Deals with missing, help and unknown subcommands itself; only a known one reaches runCommand.
int run(const std::vector<std::string>& args) {
  if (args.empty()) return usageError("no subcommand", "rptframe --help");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << overview();
    return kExitDone;
  }
  const CommandDef* command = findCommand(args[0]);
  if (!command) return usageError("unknown subcommand " + args[0], "rptframe --help");
  try {
    // Passes on the arguments behind the subcommand name, so positional 0 is the command's own
    // first argument.
    return runCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()));
  } catch (const UsageError& error) {
    // Any UsageError thrown while parsing or running ends here with status 2, and points to the
    // help of this subcommand rather than the general one.
    return usageError(error.what(), "rptframe " + std::string(command->name) + " --help");
  }
}

}  // namespace

}  // namespace rpttool

int main(int argc, char** argv) {
  // Leaves out the program name, so args[0] in run is the subcommand.
  std::vector<std::string> args(argv + 1, argv + argc);
  return rpttool::run(args);
}
