// zel: runs ZEL scripts from the command line on one interpreter.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/gbk.h"
#include "tools/zel/host_setup.h"
#include "tools/zel/json_writer.h"
#include "tools/zel/options.h"
#include "zelrun/host/yacc.h"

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

int run(const RunOptions& options) {
  Encoding encoding{options.gbk};
  std::vector<std::string> scripts;
  for (const auto& file : options.files) scripts.push_back(encoding.in(readFile(file)));

  HostSetup host(options, encoding);
  zel::TYacc& yacc = host.interpreter();

  bool anyFailed = false;
  for (std::string& script : scripts) {
    int32_t kind = 0;
    zp::Variant value;
    int32_t ret = yacc.parse(script, kind, value);
    anyFailed = anyFailed || ret != 0;
    std::string text = encoding.out(script);
    if (options.json) {
      std::string shown = options.gbk ? zp::gbkToUtf8(script) : text;
      std::cout << jsonRun(ret, kind, shown, value) << '\n';
    } else if (ret == 0) {
      std::cout << text << '\n';
    } else {
      std::cerr << text << '\n';
    }
  }
  std::cout.flush();
  return anyFailed ? 1 : 0;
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
