// The command line shared by the subcommands of `rptframe`: options, the
// text encoding of input and output, and input files.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rpttool {

// A usage error: exit status 2 with a one-line message.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One option a subcommand accepts ("--name" or, with a value, "--name VALUE" / "--name=VALUE").
struct OptionSpec {
  std::string_view name;  // without the dashes
  bool takesValue;
  bool repeatable;
  bool singleDash = false;  // also written "-name" (as "-o1 FILE")
};

// The arguments of one subcommand after option parsing.
class Arguments {
 public:
  bool has(std::string_view option) const { return options_.count(std::string(option)) != 0; }
  // The value of an option given once; nullopt when it is absent.
  std::optional<std::string> value(std::string_view option) const;
  // Every value of a repeatable option, in order.
  std::vector<std::string> values(std::string_view option) const;
  const std::vector<std::string>& positionals() const { return positionals_; }

  void addOption(std::string name, std::string value) { options_[std::move(name)].push_back(std::move(value)); }
  void addPositional(std::string arg) { positionals_.push_back(std::move(arg)); }

 private:
  std::map<std::string, std::vector<std::string>> options_;
  std::vector<std::string> positionals_;
};

// Options every subcommand accepts: --help and --encoding gbk|utf8.
extern const OptionSpec kCommonOptions[2];

// Parses args against the subcommand's options (and the common ones).
// Arguments beginning with "--" are options up to a lone "--", and so is
// "-name" for an option declared singleDash; every other argument, "-" and
// "-3" included, is positional. Throws UsageError.
Arguments parseArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& options);

// Texts come in and go out as UTF-8 and are GBK inside; --encoding gbk
// passes bytes through both ways.
class Encoding {
 public:
  explicit Encoding(bool gbk) : gbk_(gbk) {}
  static Encoding of(const Arguments& args);  // UsageError for an unknown encoding
  std::string in(std::string_view text) const;
  std::string out(std::string_view gbk) const;
  bool passesGbkThrough() const { return gbk_; }

 private:
  bool gbk_;
};

// The bytes of a file, or of standard input for "-". UsageError when unreadable.
std::string readInputFile(const std::string& path);

// The value of an integer option or argument; UsageError naming `what` otherwise.
int32_t parseIntegerArgument(std::string_view text, std::string_view what);

}  // namespace rpttool
