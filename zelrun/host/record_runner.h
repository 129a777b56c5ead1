// Runs scripts once per record of a dataset, posting every record a script
// wrote to: the way a host fills a column of a table from a formula.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/variant.h"

namespace zp {
class Connection;
class Dataset;
}  // namespace zp

namespace zel {

class TYacc;

struct ZEL_EXPORT RunOutcome {
  int32_t ret = 0;
  int32_t kind = 0;
  std::string text;
  zp::Variant value;
};

// Record numbers count from 1 in the dataset's order. With a connection,
// written and committedThrough only ever count what the database has
// committed: a batch lost to a failing write or commit is not in them.
struct ZEL_EXPORT RecordRunSummary {
  int64_t read = 0;              // records the scripts ran on
  int64_t written = 0;           // records posted (and committed, with a connection)
  // The last record whose changes are committed (records before the first
  // one run count as committed): a run resumes after it.
  int64_t committedThrough = 0;
  bool failed = false;
  int64_t failedRecord = 0;
  std::string message;  // of the failed run, or the database's reason
};

// Records are committed in transactions of this many when a connection is
// given, so a long run commits as it goes.
constexpr int64_t kRecordsPerCommit = 10000;

struct ZEL_EXPORT RecordRunOptions {
  int64_t fromRecord = 1;  // records before it are skipped (a resumed run)
  int64_t recordsPerCommit = kRecordsPerCommit;
  std::function<void(const RunOutcome&)> onRun;  // sees every run
  // Told after every commit, with the summary as it then stands.
  std::function<void(const RecordRunSummary&)> onCommit;
};

// From options.fromRecord to the end: runs every script on the interpreter,
// then posts the record if a script left it in edit or insert state. The
// first failing run, or a post or commit the database refuses, stops the
// loop: the record's edits are cancelled and everything posted before it is
// committed when the database still can. Failures of the database are
// reported in the summary, never thrown.
ZEL_EXPORT RecordRunSummary runOverRecords(TYacc& yacc, zp::Dataset& dataset, zp::Connection* connection,
                                const std::vector<std::string>& scripts, const RecordRunOptions& options = {});

}  // namespace zel
