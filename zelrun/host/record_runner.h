// Runs scripts once per record of a dataset, posting every record a script
// wrote to: the way a host fills a column of a table from a formula.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/variant.h"

namespace zp {
class Connection;
class Dataset;
}  // namespace zp

namespace zel {

class TYacc;

struct RunOutcome {
  int32_t ret = 0;
  int32_t kind = 0;
  std::string text;
  zp::Variant value;
};

struct RecordRunSummary {
  int64_t read = 0;
  int64_t written = 0;
  bool failed = false;
  int64_t failedRecord = 0;  // 1-based
  std::string message;       // of the first failed run
};

// Records are committed in transactions of this many when a connection is
// given, so a long run commits as it goes.
constexpr int64_t kRecordsPerCommit = 10000;

// From the first record to the end: runs every script on the interpreter,
// then posts the record if a script left it in edit or insert state. The
// first failing run stops the loop; its record's edits are cancelled and
// everything posted before it is committed. onRun sees every run.
RecordRunSummary runOverRecords(TYacc& yacc, zp::Dataset& dataset, zp::Connection* connection,
                                const std::vector<std::string>& scripts,
                                const std::function<void(const RunOutcome&)>& onRun = {});

}  // namespace zel
