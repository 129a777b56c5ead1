// The command line of `zel run`.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zeltool {

// A usage error: exit status 2 with a one-line message.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct NameValue {
  std::string name;
  std::string value;
};

struct RunOptions {
  int32_t mode = 0;
  std::optional<std::string> namesFile;
  bool thread = false;
  std::vector<NameValue> context;   // --ctx
  std::vector<NameValue> variables; // --var
  std::optional<std::string> now;
  std::optional<uint32_t> seed;
  bool gbk = false;                 // --encoding gbk
  bool json = false;
  uint64_t stepLimit = 0;
  std::vector<std::string> files;
};

// Parses the arguments after "run". Throws UsageError.
RunOptions parseRunOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace zeltool
