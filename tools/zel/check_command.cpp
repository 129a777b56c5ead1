/*
 * Checks scripts without running them and prints each finding as FILE:LINE: text. The command line
 * is parsed once, and the settings built from it serve all the files. Each script is turned into
 * GBK, has its names substituted if the mode asks for it, and goes through checkScript; messages
 * are converted back on output.
 */
#include "tools/zel/check_command.h"

#include <string>

#include "platform/sys/string_list.h"
#include "tools/zel/console.h"
#include "tools/zel/host_setup.h"
#include "tools/zel/options.h"
#include "tools/zel/script_check.h"
#include "zelrun/host/name_substitution.h"

namespace zeltool {

const char* const kCheckUsage =
    "usage: zel check [OPTIONS] FILE...\n"
    "\n"
    "Reads scripts without running them and lists, with line numbers:\n"
    "  - names that are used but never assigned, declared or registered,\n"
    "  - unknown functions and likely misspellings, with the nearest known word,\n"
    "  - IF without ENDIF and WHILE without ENDWHILE (on the line of the IF or WHILE),\n"
    "    and ELSE, ENDIF or ENDWHILE without their opening statement,\n"
    "  - dialog statements that thread mode refuses (with --thread),\n"
    "  - remarks and string literals that never end.\n"
    "\n"
    "Options as for zel run: --mode N, --thread, --names FILE (applied as in mode 2),\n"
    "--var NAME=VALUE and --field NAME=FIELD@INDEX (names the host registers),\n"
    "--encoding gbk.\n"
    "\n"
    "Exit status 0 when nothing was found, 1 when something was, 2 for a usage error.\n";

CheckSettings checkSettingsFrom(const RunOptions& options, const Encoding& encoding) {
  CheckSettings settings;
  settings.mode = options.mode;
  settings.thread = options.thread;
  auto upper = [](std::string name) {
    for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return name;
  };
  // Names are converted to GBK before upper-casing, the encoding the script text has too.
  for (const auto& v : options.variables) settings.registeredNames.insert(upper(encoding.in(v.name)));
  // Only the script-side name of a field is registered; the rest of its definition plays no part
  // here.
  for (const auto& f : options.fields) settings.registeredNames.insert(upper(encoding.in(f.scriptName)));
  return settings;
}

int runCheck(const std::vector<std::string>& args, const FileReader& read) {
  const RunOptions options = parseRunOptions(args);
  const Encoding encoding{options.gbk};
  const CheckSettings settings = checkSettingsFrom(options, encoding);
  zp::StringList names;
  if (options.namesFile) names.setText(encoding.in(read(*options.namesFile)));

  bool found = false;
  for (const std::string& file : options.files) {
    std::string script = encoding.in(read(file));
    // Substitution needs both --names and mode 2. In another mode the names file is still read,
    // but the script is checked as written.
    if (options.namesFile && options.mode == 2) script = zel::substituteNames(script, names);
    for (const CheckFinding& f : checkScript(script, settings)) {
      // The path is printed as given; only the message goes through the output encoding.
      writeOutLine(file + ':' + std::to_string(f.line) + ": " + encoding.out(f.message));
      found = true;
    }
  }
  // One finding in any file makes the status 1, yet the remaining files are still checked.
  return found ? 1 : 0;
}

}  // namespace zeltool
