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
  std::optional<uint64_t> memoryLimit;  // --memory-limit
  // Databases: --db ALIAS=CONNECTION; --dataset / --dataset-rw SQL open a
  // dataset over the query on the most recent --db; --field NAME=FIELD@INDEX.
  std::vector<NameValue> databases;
  struct DatasetOption {
    std::string database;  // alias of the --db before it
    std::string sql;
    bool writable = false;
  };
  std::vector<DatasetOption> datasets;
  struct FieldOption {
    std::string scriptName;
    std::string fieldName;
    int32_t dataSetIndex = 0;
  };
  std::vector<FieldOption> fields;
  bool eachRecord = false;
  int64_t fromRecord = 1;         // --from-record
  int64_t commitEvery = 10000;    // --commit-every
  std::optional<uint32_t> busyTimeoutMs;  // --busy-timeout
  bool quiet = false;
  // Boxes: answers from a file, PNG snapshots, scripts on a worker thread.
  std::optional<std::string> answersFile;
  // Who answers the boxes: "screen", "terminal" or "answers"; unset, the
  // rule of makeBoxUser picks.
  std::optional<std::string> user;
  std::optional<std::string> snapshotDir;
  bool worker = false;
  std::vector<std::string> files;
};

// Parses the arguments after "run". Throws UsageError.
RunOptions parseRunOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace zeltool
