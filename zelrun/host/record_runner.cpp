#include "zelrun/host/record_runner.h"

#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "zelrun/host/yacc.h"

namespace zel {

RecordRunSummary runOverRecords(TYacc& yacc, zp::Dataset& dataset, zp::Connection* connection,
                                const std::vector<std::string>& scripts,
                                const std::function<void(const RunOutcome&)>& onRun) {
  RecordRunSummary summary;
  RunOutcome run;
  if (connection != nullptr) connection->beginTransaction();
  for (dataset.first(); !dataset.eof() && !summary.failed; dataset.next()) {
    ++summary.read;
    for (const std::string& script : scripts) {
      run.text = script;
      run.ret = yacc.parse(run.text, run.kind, run.value);
      if (onRun) onRun(run);
      if (run.ret != 0) {
        summary.failed = true;
        summary.failedRecord = summary.read;
        summary.message = run.text;
        break;
      }
    }
    if (summary.failed) {
      if (zp::isWriteState(dataset.state())) dataset.cancel();
      break;
    }
    if (zp::isWriteState(dataset.state())) {
      dataset.post();
      ++summary.written;
    }
    if (connection != nullptr && summary.read % kRecordsPerCommit == 0) {
      connection->commit();
      connection->beginTransaction();
    }
  }
  if (connection != nullptr) connection->commit();
  return summary;
}

}  // namespace zel
