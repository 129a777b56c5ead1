/*
 * Turns a subcommand's raw arguments into options and positionals, and supplies the conversions
 * its handler needs: text to and from GBK, file contents, integers. parseArguments fills an
 * Arguments object, from which Encoding::of picks how in and out treat text. Malformed options,
 * unknown encodings, unreadable files and bad integers all surface as UsageError.
 */
#include "tools/rptframe/cli.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/sys/file_content.h"
#include "platform/sys/gbk.h"

namespace rpttool {

namespace {

constexpr std::string_view kOptionPrefix = "--";

// The subcommand's own options are searched first, so they win over a common option of the same
// name. The result points into one of the two lists and is good only while that list lives.
const OptionSpec* findOption(std::string_view name, const std::vector<OptionSpec>& options) {
  auto named = [name](const OptionSpec& spec) { return spec.name == name; };
  if (auto it = std::ranges::find_if(options, named); it != options.end()) return &*it;
  if (auto it = std::ranges::find_if(kCommonOptions, named); it != std::end(kCommonOptions)) return &*it;
  return nullptr;
}

// "-name" or "-name=VALUE" of an option declared singleDash.
bool isSingleDashOption(std::string_view arg, const std::vector<OptionSpec>& options) {
  if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-') return false;
  size_t eq = arg.find('=');
  // For -o1=a.png eq is 3 and the name is the 2 characters after the dash; without = the count is
  // npos, which takes the rest.
  std::string_view name = arg.substr(1, eq == std::string_view::npos ? eq : eq - 1);
  return std::ranges::any_of(options, [name](const OptionSpec& spec) { return spec.singleDash && spec.name == name; });
}

}  // namespace

const OptionSpec kCommonOptions[2] = {{"help", false, false}, {"encoding", true, false}};

std::optional<std::string> Arguments::value(std::string_view option) const {
  auto it = options_.find(std::string(option));
  if (it == options_.end()) return std::nullopt;
  // addOption pushes a value whenever it makes an entry, so back() has an element; for a
  // repeatable option it is the last one given.
  return it->second.back();
}

std::vector<std::string> Arguments::values(std::string_view option) const {
  auto it = options_.find(std::string(option));
  return it == options_.end() ? std::vector<std::string>{} : it->second;
}

Arguments parseArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& options) {
  Arguments parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // -o1=a.png becomes --o1=a.png, so the code below handles both spellings.
    if (!optionsEnded && isSingleDashOption(arg, options)) arg = "-" + arg;
    if (optionsEnded || !arg.starts_with(kOptionPrefix)) {
      parsed.addPositional(arg);
      continue;
    }
    if (arg == kOptionPrefix) {
      optionsEnded = true;
      continue;
    }
    std::string name = arg.substr(kOptionPrefix.size());
    std::optional<std::string> inlineValue;
    // Only the first = splits: --db=x=sqlite:y gives the name db and the value x=sqlite:y.
    if (size_t eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const OptionSpec* spec = findOption(name, options);
    if (!spec) throw UsageError("unknown option --" + name);
    if (!spec->repeatable && parsed.has(name)) throw UsageError("option --" + name + " given twice");
    if (!spec->takesValue) {
      if (inlineValue) throw UsageError("option --" + name + " takes no value");
      parsed.addOption(name, "");
      continue;
    }
    if (!inlineValue) {
      // The next argument is taken whatever it looks like: --title --mono sets the title to
      // --mono.
      if (++i == args.size()) throw UsageError("option --" + name + " needs a value");
      inlineValue = args[i];
    }
    parsed.addOption(name, *inlineValue);
  }
  return parsed;
}

Encoding Encoding::of(const Arguments& args) {
  std::string name = args.value("encoding").value_or("utf8");
  if (name == "gbk") return Encoding(true);
  if (name == "utf8" || name == "utf-8") return Encoding(false);
  throw UsageError("unknown encoding " + name + " (utf8 or gbk)");
}

std::string Encoding::in(std::string_view text) const { return gbk_ ? std::string(text) : zp::utf8ToGbk(text); }

std::string Encoding::out(std::string_view gbk) const { return gbk_ ? std::string(gbk) : zp::gbkToUtf8(gbk); }

std::string readInputFile(const std::string& path) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  try {
    return zp::readFileContent(path);
  } catch (const zp::FileReadError& e) {
    throw UsageError(e.what());
  }
}

int32_t parseIntegerArgument(std::string_view text, std::string_view what) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // 12x stops before the end and 3000000000 overflows int32_t; both are refused, as is a leading +
  // or space.
  if (text.empty() || error != std::errc() || stop != end) {
    throw UsageError(std::string(what) + " must be an integer, not \"" + std::string(text) + "\"");
  }
  return value;
}

}  // namespace rpttool
