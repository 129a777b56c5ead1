/*
 * Turns the arguments after "run" into a RunOptions in one pass from left to right, and holds the
 * help text. Single values are checked as they are read, while rules that join two options wait
 * for the end of the pass, because those options may come in either order. The exception is a
 * dataset, which takes the latest --db before it. Every refusal is thrown as a UsageError, so the
 * caller gets a complete set of options or none.
 */
#include "tools/zel/options.h"

#include <charconv>

namespace zeltool {

// Printed as it stands. It repeats defaults that the code sets elsewhere, such as 10000 for
// --commit-every in RunOptions, so a change to one needs the same change in the other.
const char* const kUsage = R"(usage: zel run [OPTIONS] FILE...
       zel check [OPTIONS] FILE...   (reads scripts without running them; zel check --help)
       zel --help

Runs ZEL scripts. One interpreter is created with the given mode and name
list; every FILE then runs on it in order, so variables carry over from one
file to the next. FILE "-" reads standard input.

Options:
  --mode N            interpreter mode 0..3 (default 0; 2 = report formulas)
  --names FILE        the name list for mode 2, lines name=value
  --thread            run in thread mode (dialog statements are refused)
  --ctx NAME=VALUE    set a report-context member: PageNo PageCount SubPageNo
                      SubPageCount RptYear RptQuarter RptMonth RptTenDay RptDay
                      RptKind (integers), UnitCode UnitName DeptCode MeasureUnit
                      TableNo Maker Auditor Chief (texts), PeriodBegin PeriodEnd
                      MakeDate (dates YYYY-MM-DD)
  --var NAME=VALUE    add an external variable before the first run: TRUE or
                      FALSE a boolean, a decimal number a number, @YYYY-MM-DD or
                      "@YYYY-MM-DD HH:MM:SS" a date-time, NULL or NULL:K a null
                      value (of kind K), anything else a string
  --now "YYYY-MM-DD HH:MM:SS"   fix the clock for TODAY and NOW
  --seed N            seed RANDOM
  --step-limit N      stop a run after N parser steps with error 201
  --memory-limit N    stop a run whose texts would pass N bytes with error 202
                      (default 268435456; 0: as much as the machine gives)
  --db ALIAS=CONNECTION         define a database alias: sqlite:PATH, or a
                      server database postgresql://USER@HOST/DB (a libpq
                      URI) or postgresql:KEY=VALUE ... (libpq key=value)
  --dataset SQL       register a read-only dataset over the query, on the most
                      recent --db (repeatable: datasets 0, 1, ...)
  --dataset-rw SQL    the same, writable: scripts may assign its fields
  --field NAME=FIELD@INDEX      register field FIELD of dataset INDEX under the
                      script name NAME (write NAME in upper case)
  --each-record       run the scripts once per record of dataset 0, posting
                      every record a script wrote to; prints how many records
                      were read and written on stderr
  --from-record N     with --each-record: start at record N (from 1), as when
                      resuming a run that stopped after record N-1
  --commit-every N    with --each-record: commit every N records (default
                      10000); every commit is reported on stderr
  --busy-timeout MS   wait at most MS milliseconds for a record or table
                      another user holds locked, then fail (default 5000)
  --quiet             print nothing per run (with --each-record)
  --encoding gbk      files, name list, option values and output are GBK
                      (default UTF-8)
  --json              print one JSON object per run:
                      {"ret":R,"kind":K,"text":"...","value":V}
                      and, when the run showed boxes, after "value":
                      "dialogs":[{"kind":"message"|"input"|"status",
                      "caption":"...","text":"...","buttons":["..."],
                      "answer":A}, ...] where A is the number of the button
                      pressed, the text an input box returned, or null
  --answers FILE      answer the boxes from FILE, one line per box in order:
                      for a message box the number of the button to press
                      (1 = first), for an input box its text (several fields
                      and check boxes separated by TAB: texts, then 0/1/2);
                      a line <CANCEL> presses Cancel
  --user WHO          who answers the boxes: screen (real windows on the X
                      display that DISPLAY names; the run waits for the
                      person), terminal (questions on the terminal) or
                      answers (the --answers file)
  --snapshot DIR      write a PNG of every box shown: DIR/box-001.png, ...
  --worker            run each FILE on a worker thread of its own (its own
                      interpreter in thread mode, with the start, question and
                      closing message boxes) and wait for it; prints the
                      closing message, or with --json {"message":"...",
                      "dialogs":[...]}

Without --user, boxes are answered from --answers when it is given; else, when
standard input is a terminal, in real windows when a display answers and at
the terminal when none does. Otherwise every box takes its default button (an
input box its default text) and says so on stderr, so piped runs never wait.

Without --json each run prints its result text on stdout, or its error message
on stderr. Exit status: 0 when every run succeeded, 1 when any failed, 2 for a
usage error.
)";

namespace {

// Splits at the first '=', so the value may hold more of them: "main=postgresql:host=db" gives the
// name "main" and the value "postgresql:host=db". An empty value is accepted ("X=" gives ""), an
// empty name is not.
NameValue splitNameValue(const std::string& option, const std::string& text) {
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw UsageError(option + " needs NAME=VALUE, got '" + text + "'");
  }
  return {text.substr(0, eq), text.substr(eq + 1)};
}

// Accepts the text only when the number fills all of it. "12x" fails because parsing stops at the
// x, and empty text, a leading space or plus sign, and a value too large for T fail as well. For
// an unsigned T a minus sign is refused instead of wrapping around.
template <typename T>
T parseNumber(const std::string& option, const std::string& text) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) {
    throw UsageError(option + " needs a number, got '" + text + "'");
  }
  return value;
}

// Splits the value at its last '@', so a field name may contain one: "QTY=A@B@1" gives the script
// name QTY, the field "A@B" and the index 1. An '@' in first place would leave the field name
// empty and is refused.
RunOptions::FieldOption parseFieldOption(const std::string& text) {
  NameValue nv = splitNameValue("--field", text);
  size_t at = nv.value.rfind('@');
  if (at == std::string::npos || at == 0) throw UsageError("--field needs NAME=FIELD@INDEX, got '" + text + "'");
  return {nv.name, nv.value.substr(0, at), parseNumber<int32_t>("--field", nv.value.substr(at + 1))};
}

// A worker builds its own interpreter: nothing that sets one up applies.
void checkWorkerOptions(const RunOptions& o) {
  if (!o.worker) return;
  // Mode and step limit count when they differ from 0, so "--mode 0" passes, but an optional
  // counts once it is given, so "--seed 0" is refused. Datasets need no test of their own: each
  // one requires a --db before it, and that already fills databases. --now is absent because a
  // worker run applies it to the clock, not to an interpreter.
  const bool setsUpInterpreter = o.mode != 0 || o.namesFile || o.thread || !o.context.empty() ||
                                 !o.variables.empty() || o.seed || o.stepLimit != 0 || o.memoryLimit ||
                                 !o.databases.empty() || !o.fields.empty() || o.eachRecord;
  if (setsUpInterpreter) {
    throw UsageError("--worker runs each script on the worker's own interpreter; it takes no "
                     "interpreter options");
  }
}

}  // namespace

// Options and files may be mixed, and files keep their order, which is the order they run in.
// Options stored in a list add up when repeated; for the others the last one wins.
RunOptions parseRunOptions(const std::vector<std::string>& args) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i onto it, so the loop then steps past it. Call it once
    // per option, since a second call would consume another argument. The value is taken whatever
    // it looks like: "--names --json" reads a name list called "--json". The reference a still
    // names the option afterwards, which the error messages rely on.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
      return args[++i];
    };
    if (a == "--mode") {
      o.mode = parseNumber<int32_t>(a, value());
      if (o.mode < 0 || o.mode > 3) throw UsageError("--mode must be 0 to 3");
    } else if (a == "--names") {
      o.namesFile = value();
    } else if (a == "--thread") {
      o.thread = true;
    } else if (a == "--ctx") {
      o.context.push_back(splitNameValue(a, value()));
    } else if (a == "--var") {
      o.variables.push_back(splitNameValue(a, value()));
    } else if (a == "--now") {
      o.now = value();
    } else if (a == "--seed") {
      o.seed = parseNumber<uint32_t>(a, value());
    } else if (a == "--step-limit") {
      o.stepLimit = parseNumber<uint64_t>(a, value());
    } else if (a == "--memory-limit") {
      o.memoryLimit = parseNumber<uint64_t>(a, value());
    } else if (a == "--encoding") {
      const std::string& e = value();
      if (e != "gbk" && e != "utf-8" && e != "utf8") throw UsageError("unknown encoding '" + e + "'");
      // Assigned both ways, so a later utf-8 undoes an earlier gbk.
      o.gbk = e == "gbk";
    } else if (a == "--db") {
      o.databases.push_back(splitNameValue(a, value()));
    } else if (a == "--dataset" || a == "--dataset-rw") {
      if (o.databases.empty()) throw UsageError(a + " needs a --db before it");
      // The alias is copied now, which ties the query to the --db in force at this point: with
      // --db A, --dataset Q0, --db B, --dataset Q1, Q0 runs on A and Q1 on B. The position in this
      // list is the index that --field refers to.
      o.datasets.push_back({o.databases.back().name, value(), a == "--dataset-rw"});
    } else if (a == "--field") {
      o.fields.push_back(parseFieldOption(value()));
    } else if (a == "--each-record") {
      o.eachRecord = true;
    } else if (a == "--from-record") {
      o.fromRecord = parseNumber<int64_t>(a, value());
      if (o.fromRecord < 1) throw UsageError("--from-record must be 1 or more");
    } else if (a == "--commit-every") {
      o.commitEvery = parseNumber<int64_t>(a, value());
      if (o.commitEvery < 1) throw UsageError("--commit-every must be 1 or more");
    } else if (a == "--busy-timeout") {
      o.busyTimeoutMs = parseNumber<uint32_t>(a, value());
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--answers") {
      o.answersFile = value();
    } else if (a == "--user") {
      const std::string& who = value();
      if (who != "screen" && who != "terminal" && who != "answers")
        throw UsageError("--user takes screen, terminal or answers, not '" + who + "'");
      o.user = who;
    } else if (a == "--snapshot") {
      o.snapshotDir = value();
    } else if (a == "--worker") {
      o.worker = true;
    } else if (a == "-" || a.rfind("-", 0) != 0) {
      // A lone "-" means standard input and has to be let through before the leading dash is taken
      // for an unknown option. A file whose name starts with a dash can be given as "./-name".
      o.files.push_back(a);
    } else {
      throw UsageError("unknown option " + a);
    }
  }
  if (o.files.empty()) throw UsageError("no script file given");
  // Dataset 0 supplies the records to step through.
  if (o.eachRecord && o.datasets.empty()) throw UsageError("--each-record needs a --dataset");
  // With --user given, "answers" and an answers file must come together: "--user answers" alone is
  // refused, and so is "--user screen" with --answers. Without --user either case passes, and
  // makeBoxUser chooses later.
  if (o.user && (*o.user == "answers") != o.answersFile.has_value())
    throw UsageError(*o.user == "answers" ? "--user answers needs --answers FILE"
                                          : "--answers FILE answers the boxes; it goes with --user answers only");
  // Runs last because --worker may stand before or after the options it excludes.
  checkWorkerOptions(o);
  return o;
}

}  // namespace zeltool
