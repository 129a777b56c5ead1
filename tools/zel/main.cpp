// zel: runs ZEL scripts from the command line on one interpreter.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/file_content.h"
#include "platform/sys/gbk.h"
#include "tools/zel/check_command.h"
#include "tools/zel/console.h"
#include "tools/zel/script_check.h"
#include "zelrun/host/errors.h"
#include "tools/zel/dialog_log.h"
#include "tools/zel/dialog_users.h"
#include "tools/zel/host_setup.h"
#include "tools/common/json_text.h"
#include "tools/zel/options.h"
#include "tools/zel/progress.h"
#include "zelrun/host/record_runner.h"
#include "zelrun/host/yacc.h"
#include "zelrun/host/zel_thread.h"
#include "zelrun/host/zelprs.h"

namespace zeltool {

namespace {

using tooljson::appendJsonString;
using tooljson::appendJsonNumber;

// A script typed at the terminal ends with Ctrl-D. The terminal stays usable
// afterwards, for the boxes the script shows: the end-of-file mark is cleared,
// and a line end is written when Ctrl-D came after text on the same line.
std::string readTypedScript() {
  writeErr("zel: type the script, then press Ctrl-D on a line of its own\n");
  std::string text = readStandardInput();
  if (!text.empty() && text.back() != '\n') writeErr("\n");
  return text;
}

std::string readFile(const std::string& path) {
  if (path == "-") {
    if (isatty(STDIN_FILENO)) return readTypedScript();
    return readStandardInput();
  }
  try {
    return zp::readFileContent(path);
  } catch (const zp::FileReadError& e) {
    throw UsageError(e.what());
  }
}

std::string dateTimeIso(double dateTime) {
  zp::DateParts d = zp::decodeDate(dateTime);
  zp::TimeParts t = zp::decodeTime(dateTime);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day,
                t.hour, t.minute, t.second);
  return buffer;
}

std::string jsonRun(int32_t ret, int32_t kind, const std::string& text, const zp::Variant& value) {
  std::string out = "{\"ret\":" + std::to_string(ret) + ",\"kind\":" + std::to_string(kind) + ",\"text\":";
  appendJsonString(out, text);
  out += ",\"value\":";
  if (ret != 0) {
    out += "null";
  } else if (kind == 0 && value.isNumeric()) {
    appendJsonNumber(out, value.asReal());
  } else if (kind == 1 && value.isText()) {
    appendJsonString(out, zp::gbkToUtf8(value.asString()));
  } else if (kind == 2 && value.type() == zp::VarType::Boolean) {
    out += value.asBool() ? "true" : "false";
  } else if (kind == 3 && value.type() == zp::VarType::Date) {
    appendJsonString(out, dateTimeIso(value.asDate()));
  } else {
    out += "null";
  }
  out += '}';
  return out;
}

// A run that showed boxes lists them after its other keys.
std::string withDialogs(std::string json, const std::vector<std::string>& dialogs) {
  if (dialogs.empty()) return json;
  json.pop_back();
  json += ",\"dialogs\":[";
  for (size_t i = 0; i < dialogs.size(); ++i) {
    if (i > 0) json += ',';
    json += dialogs[i];
  }
  return json + "]}";
}

void printRun(const zel::RunOutcome& r, const RunOptions& options, const Encoding& encoding, DialogLog& log) {
  const std::vector<std::string> dialogs = log.takeEntries();
  if (options.quiet) return;
  std::string text = encoding.out(r.text);
  if (options.json) {
    writeOutLine(withDialogs(jsonRun(r.ret, r.kind, options.gbk ? zp::gbkToUtf8(r.text) : text, r.value), dialogs));
  } else if (r.ret == 0) {
    writeOutLine(text);
  } else {
    writeErrLine(text);
  }
}

// Two results puzzle people: an IF or WHILE left open is reported on a line
// past the end of the script, and a script whose last line names something
// never assigned gives no value at all. For those, what zel check finds in the
// script goes to stderr as hints (the result itself stays as it is).
void printHints(const zel::RunOutcome& r, const std::string& script, const RunOptions& options,
                const Encoding& encoding) {
  if (options.quiet || options.json || (options.namesFile && options.mode == 2)) return;
  const bool openBlock = r.ret != 0 && r.kind >= zel::kErrMissingEndIf && r.kind <= zel::kErrMissingBoth;
  const bool noValue = r.ret == 0 && r.kind == -1 && script.find_first_not_of(" \t\r\n") != std::string::npos;
  if (!openBlock && !noValue) return;
  for (const CheckFinding& f : checkScript(script, checkSettingsFrom(options, encoding))) {
    writeErrLine("zel: hint: line " + std::to_string(f.line) + ": " + encoding.out(f.message));
  }
}

bool runAll(zel::TYacc& yacc, const std::vector<std::string>& scripts, const RunOptions& options,
            const Encoding& encoding, DialogLog& log) {
  bool failed = false;
  zel::RunOutcome r;
  for (const std::string& source : scripts) {
    r.text = source;
    r.ret = yacc.parse(r.text, r.kind, r.value);
    failed = failed || r.ret != 0;
    printRun(r, options, encoding, log);
    printHints(r, source, options, encoding);
  }
  return failed;
}

// Every commit is reported as it happens, so what the output calls written
// is in the database even when the process is killed a moment later.
int runEachRecord(HostSetup& host, const std::vector<std::string>& scripts, const RunOptions& options,
                  const Encoding& encoding, DialogLog& log) {
  zel::RecordRunOptions run;
  run.fromRecord = options.fromRecord;
  run.recordsPerCommit = options.commitEvery;
  // Progress on the terminal: records done, rate and time left.
  const int64_t records = host.firstDataset()->recordCount() - std::max<int64_t>(options.fromRecord, 1) + 1;
  // Not while the runs' own lines go to the same terminal.
  const bool resultsOnTerminal = !options.quiet && isatty(STDOUT_FILENO);
  ProgressLine progress(stderr, records, "records", !resultsOnTerminal);
  int64_t runs = 0;
  run.onRun = [&](const zel::RunOutcome& r) {
    printRun(r, options, encoding, log);
    progress.update(++runs / static_cast<int64_t>(scripts.size()));
  };
  zp::Connection* connection = host.firstConnection();
  if (connection != nullptr) {
    run.onCommit = [&progress](const zel::RecordRunSummary& s) {
      progress.clear();
      writeErrLine("zel: committed through record " + std::to_string(s.committedThrough) + " (" +
                   std::to_string(s.written) + " written)");
    };
  }
  zel::RecordRunSummary s = zel::runOverRecords(host.interpreter(), *host.firstDataset(), connection, scripts, run);
  progress.clear();
  if (s.failed) {
    writeErrLine("zel: record " + std::to_string(s.failedRecord) + ": " + encoding.out(s.message));
    if (connection != nullptr) {
      writeErrLine("zel: the last record committed is " + std::to_string(s.committedThrough) +
                   " (resume with --from-record " + std::to_string(s.committedThrough + 1) + ")");
    }
  }
  writeErrLine("zel: " + std::to_string(s.read) + " records read, " + std::to_string(s.written) + " written");
  return s.failed ? 1 : 0;
}

// How often the GUI thread looks whether the workers have ended.
constexpr std::chrono::milliseconds kWorkerPoll{10};

// Each script on a worker of its own; the GUI thread shows the worker's
// boxes until it ends. The closing message is the run's result.
int runWorkers(const std::vector<std::string>& scripts, const RunOptions& options, const Encoding& encoding,
               DialogLog& log) {
  bool failed = false;
  const std::string errorStart = std::string(zel::kThreadErrorFormat).substr(0, std::string(zel::kThreadErrorFormat).find("%d"));
  for (const std::string& script : scripts) {
    zel::ZelThreadParse(script);
    while (zel::TZelThread::running() > 0) zp::application().waitForMessages(kWorkerPoll);
    const std::string closing = log.lastText();
    const bool error = closing.rfind(errorStart, 0) == 0;
    failed = failed || error;
    const std::vector<std::string> dialogs = log.takeEntries();
    if (options.quiet) continue;
    if (options.json) {
      std::string json = "{\"message\":";
      appendJsonString(json, zp::gbkToUtf8(closing));
      writeOutLine(withDialogs(json + "}", dialogs));
    } else if (error) {
      writeErrLine(encoding.out(closing));
    } else {
      writeOutLine(encoding.out(closing));
    }
  }
  return failed ? 1 : 0;
}

int run(const RunOptions& options) {
  Encoding encoding{options.gbk};
  std::vector<std::string> scripts;
  for (const auto& file : options.files) scripts.push_back(encoding.in(readFile(file)));

  // The users come from the GUI library, loaded at the first box: a screen
  // opens before that box shows, so status boxes show on it too.
  std::shared_ptr<BoxUser> user = makeBoxUser(options, encoding);
  zp::application().setUser(user);
  DialogLog log(options.snapshotDir, [&user] { user->ready(); });
  int status = 0;
  if (options.worker) {
    if (options.now) zp::fixClock(parseDateTimeArgument("--now", *options.now));
    status = runWorkers(scripts, options, encoding, log);
  } else {
    HostSetup host(options, encoding);
    status = options.eachRecord ? runEachRecord(host, scripts, options, encoding, log)
                                : (runAll(host.interpreter(), scripts, options, encoding, log) ? 1 : 0);
  }
  zp::application().processMessages();  // boxes closed last are freed here
  zp::application().setUser(nullptr);    // a screen closes here, while the application still exists
  user.reset();
  flushOut();
  return status;
}

}  // namespace

}  // namespace zeltool

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    zeltool::writeOut(zeltool::kUsage);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "check") {
    args.erase(args.begin());
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
      zeltool::writeOut(zeltool::kCheckUsage);
      return args.empty() ? 2 : 0;
    }
    try {
      return zeltool::runCheck(args, zeltool::readFile);
    } catch (const zeltool::UsageError& e) {
      zeltool::writeErrLine(std::string("zel: ") + e.what());
      return 2;
    }
  }
  if (args[0] != "run") {
    zeltool::writeErrLine("zel: unknown command " + args[0] + " (see zel --help)");
    return 2;
  }
  args.erase(args.begin());
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      zeltool::writeOut(zeltool::kUsage);
      return 0;
    }
  }
  try {
    return zeltool::run(zeltool::parseRunOptions(args));
  } catch (const zeltool::UsageError& e) {
    zeltool::writeErrLine(std::string("zel: ") + e.what());
    return 2;
  } catch (const std::exception& e) {
    zeltool::writeErrLine(std::string("zel: ") + e.what());
    return 1;
  }
}
