// The record run both --each-record benchmarks time: WORDS = the Chinese
// wording of AMOUNT, over every row of a query, posted back.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "zelrun/host/record_runner.h"
#include "zelrun/host/yacc.h"

namespace zelbench {

// Runs once over the rows of `sql` on a fresh interpreter; the rows written.
inline int64_t runAmountWordsOverRecords(benchmark::State& state, zp::Connection& connection,
                                         const std::string& sql) {
  auto dataset = connection.openDataset(sql);
  zp::Dataset* ref = dataset.get();
  zel::TYacc yacc(0);
  yacc.ZelAddDataSet(&ref, true);
  yacc.ZelAddDbField("AMOUNT", "amount", 0);
  yacc.ZelAddDbField("WORDS", "words", 0);
  zel::RecordRunSummary s = zel::runOverRecords(yacc, *dataset, &connection, {"WORDS = 中文人民币金额(AMOUNT)"});
  if (s.failed) state.SkipWithError(s.message.c_str());
  return s.written;
}

}  // namespace zelbench
