// zel: runs ZEL scripts from the command line on one interpreter.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/gbk.h"
#include "tools/zel/dialog_log.h"
#include "tools/zel/dialog_users.h"
#include "tools/zel/host_setup.h"
#include "tools/zel/json_writer.h"
#include "tools/zel/options.h"
#include "zelrun/host/record_runner.h"
#include "zelrun/host/yacc.h"
#include "zelrun/host/zel_thread.h"
#include "zelrun/host/zelprs.h"

namespace zeltool {

namespace {

std::string readFile(const std::string& path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read file " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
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
    std::cout << withDialogs(jsonRun(r.ret, r.kind, options.gbk ? zp::gbkToUtf8(r.text) : text, r.value),
                             dialogs)
              << '\n';
  } else if (r.ret == 0) {
    std::cout << text << '\n';
  } else {
    std::cerr << text << '\n';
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
  }
  return failed;
}

int runEachRecord(HostSetup& host, const std::vector<std::string>& scripts, const RunOptions& options,
                  const Encoding& encoding, DialogLog& log) {
  zel::RecordRunSummary s =
      zel::runOverRecords(host.interpreter(), *host.firstDataset(), host.firstConnection(), scripts,
                          [&](const zel::RunOutcome& r) { printRun(r, options, encoding, log); });
  if (s.failed) std::cerr << "zel: record " << s.failedRecord << ": " << encoding.out(s.message) << '\n';
  std::cerr << "zel: " << s.read << " records read, " << s.written << " written\n";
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
      std::cout << withDialogs(json + "}", dialogs) << '\n';
    } else {
      (error ? std::cerr : std::cout) << encoding.out(closing) << '\n';
    }
  }
  return failed ? 1 : 0;
}

int run(const RunOptions& options) {
  Encoding encoding{options.gbk};
  std::vector<std::string> scripts;
  for (const auto& file : options.files) scripts.push_back(encoding.in(readFile(file)));

  zp::application().setUser(makeBoxUser(options, encoding));
  DialogLog log(options.snapshotDir);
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
  std::cout.flush();
  return status;
}

}  // namespace

}  // namespace zeltool

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << zeltool::kUsage;
    return args.empty() ? 2 : 0;
  }
  if (args[0] != "run") {
    std::cerr << "zel: unknown command " << args[0] << " (see zel --help)\n";
    return 2;
  }
  args.erase(args.begin());
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << zeltool::kUsage;
      return 0;
    }
  }
  try {
    return zeltool::run(zeltool::parseRunOptions(args));
  } catch (const zeltool::UsageError& e) {
    std::cerr << "zel: " << e.what() << '\n';
    return 2;
  }
}
