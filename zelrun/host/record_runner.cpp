/*
 * Walks a dataset from a starting record, runs the scripts on each record, posts what they changed
 * and commits in batches. Database steps go through guarded, which turns an exception into a
 * failed summary and so ends the loop; finish then settles the last, partly filled batch. Posts
 * are counted as pending and move to the summary only once a commit has succeeded.
 */
#include "zelrun/host/record_runner.h"

#include <exception>

#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "zelrun/host/yacc.h"

namespace zel {

namespace {

class RecordRun {
 public:
  RecordRun(TYacc& yacc, zp::Dataset& dataset, zp::Connection* connection, const std::vector<std::string>& scripts,
            const RecordRunOptions& options)
      : yacc_(yacc), dataset_(dataset), connection_(connection), scripts_(scripts), options_(options) {}

  RecordRunSummary run() {
    int64_t record = 1;
    summary_.committedThrough = options_.fromRecord > 1 ? options_.fromRecord - 1 : 0;
    if (!guarded(0, [&] {
          begin();
          // Leaves record at the number of the current row: with fromRecord 101, a hundred rows
          // are passed and committedThrough already stands at 100.
          for (dataset_.first(); !dataset_.eof() && record < options_.fromRecord; dataset_.next()) ++record;
        })) {
      return summary_;
    }
    while (!summary_.failed && !dataset_.eof()) {
      ++summary_.read;
      if (!runScripts(record)) break;
      if (!guarded(record, [&] { postRecord(record); })) break;
      // Batches count the records read in this run, not their numbers or the posts: starting at
      // record 5 with batches of 10, the first commit follows record 14. recordsPerCommit must not
      // be 0, as it divides here.
      if (summary_.read % options_.recordsPerCommit == 0 && !guarded(record, [&] { commit(record); })) break;
      if (!guarded(record, [&] { dataset_.next(); })) break;
      ++record;
    }
    finish(record);
    return summary_;
  }

 private:
  bool runScripts(int64_t record) {
    for (const std::string& script : scripts_) {
      // parse overwrites its text with the result or the error message, so each run gets a fresh
      // copy of the script.
      run_.text = script;
      run_.ret = yacc_.parse(run_.text, run_.kind, run_.value);
      if (options_.onRun) options_.onRun(run_);
      if (run_.ret != 0) {
        fail(record, run_.text);
        // Comes after fail, so an exception while cancelling cannot replace the script's own
        // message.
        guarded(record, [&] { dropEdits(); });
        return false;
      }
    }
    return true;
  }

  void postRecord(int64_t record) {
    if (!zp::isWriteState(dataset_.state())) return;
    try {
      dataset_.post();
    } catch (...) {
      dropEdits();
      throw;
    }
    ++pending_;
    pendingThrough_ = record;
  }

  void dropEdits() {
    if (zp::isWriteState(dataset_.state())) dataset_.cancel();
  }

  void begin() {
    if (connection_ != nullptr) connection_->beginTransaction();
  }

  void commit(int64_t record) {
    if (connection_ != nullptr) connection_->commit();
    committed(record);
    begin();
  }

  void committed(int64_t record) {
    // With a connection, records that needed no post count as done too. If 7 was the last of 10
    // records posted, this gives 10 with a connection and 7 without.
    const int64_t through = connection_ != nullptr ? record : pendingThrough_;
    const bool advanced = pending_ > 0 || through > summary_.committedThrough;
    summary_.written += pending_;
    if (through > summary_.committedThrough) summary_.committedThrough = through;
    pending_ = 0;
    if (advanced && options_.onCommit) options_.onCommit(summary_);
  }

  // Commits what was posted before the end or the failure, when the
  // database still holds the transaction; a failing run keeps its message.
  void finish(int64_t record) {
    // At the normal end record is one past the last row, so ten rows give 11 - 1 = 10.
    const int64_t last = summary_.failed ? summary_.failedRecord - 1 : record - 1;
    if (connection_ == nullptr) {
      if (pending_ > 0) committed(pendingThrough_);
      return;
    }
    if (!connection_->inTransaction()) return;  // the database gave it up: the batch is lost
    try {
      connection_->commit();
      // When fromRecord lies beyond the end, last is below the starting mark: 50 rows and
      // fromRecord 101 give 50, and the mark stays at 100.
      committed(last > summary_.committedThrough ? last : summary_.committedThrough);
    } catch (const std::exception& e) {
      if (!summary_.failed) fail(record, e.what());
      rollbackQuietly();
    }
  }

  void rollbackQuietly() {
    try {
      if (connection_->inTransaction()) connection_->rollback();
    } catch (const std::exception&) {
    }
  }

  template <typename Step>
  bool guarded(int64_t record, Step step) {
    try {
      step();
      return true;
    } catch (const std::exception& e) {
      // The first failure is the one reported; later ones only return false.
      if (!summary_.failed) fail(record, e.what());
      return false;
    }
  }

  void fail(int64_t record, const std::string& message) {
    summary_.failed = true;
    summary_.failedRecord = record;
    summary_.message = message;
  }

  TYacc& yacc_;
  zp::Dataset& dataset_;
  zp::Connection* connection_;
  const std::vector<std::string>& scripts_;
  const RecordRunOptions& options_;
  RecordRunSummary summary_;
  RunOutcome run_;
  int64_t pending_ = 0;         // posted since the last commit
  int64_t pendingThrough_ = 0;  // the last record posted
};

}  // namespace

RecordRunSummary runOverRecords(TYacc& yacc, zp::Dataset& dataset, zp::Connection* connection,
                                const std::vector<std::string>& scripts, const RecordRunOptions& options) {
  return RecordRun(yacc, dataset, connection, scripts, options).run();
}

}  // namespace zel
