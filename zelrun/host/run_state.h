// RunState: what the lexer, the LR driver and the rule actions share while a
// script runs, and the tables a run finds from the runs before it Hosts
// reach it only through TYacc's operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/sys/any_array.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "zelrun/host/control_tables.h"
#include "zelrun/parser/trace_cache.h"
#include "zelrun/parser/word_cache.h"
#include "zelrun/parser/yacclib.h"
#include "zelrun/semantics/value.h"
#include "zelrun/semantics/variables.h"

namespace zp {
class Dataset;
}

namespace zel {

// One dataset the host registered: the address of the host's variable that
// holds it, so the host may swap datasets between runs.
struct ZEL_EXPORT DataSetEntry {
  zp::Dataset* const* dataset = nullptr;
  bool writable = false;
  bool modified = false;
};

// A field the host registered under a script name.
struct ZEL_EXPORT DbFieldRec {
  std::string scriptName;
  std::string fieldName;
  int32_t dataSetIndex = 0;  // >= 0 dataset list; -1 RptDataSet, -2 RptDataSetRef (mode 2)
};

// What a run's texts may grow to unless the host sets another limit.
constexpr size_t kDefaultMemoryLimit = size_t{256} << 20;

struct ZEL_EXPORT RunState {
  TYaccLib Lib;
  std::vector<uint8_t> PictureStream;
  std::string Text;             // the working text of the run
  int32_t TextLength = 0;
  int32_t Cursor = 0;           // 1-based index of the last character consumed
  int32_t Line = 1;
  uint8_t ThreadMode = 0;
  YYSType Scratch;              // array element reads
  YYSType Result;               // the run result; integer holds the kind code
  int32_t ErrorNumber = 0;
  std::string ErrorMessage;
  YYSType LexValue;             // value of the token the lexer returned last
  std::vector<DataSetEntry> DataSets;
  std::vector<DbFieldRec> Fields;
  VariableTable Vars;
  zp::Dataset* FieldDataSet = nullptr;  // dataset of the field being read or written
  ControlTables Control;
  bool PrePassKept = false;     // Control holds the pre-pass of LexCache's last text
  uint8_t PrePassThreadMode = 0;
  int32_t WhileStart = 0;
  int32_t IfStart = 0;
  zp::Variant ScratchVariant;   // GETNVAR
  zp::AnyArray ResultArray;     // SELECTINTO
  // RANDOM's generator, seeded from the clock at its first use unless the
  // host seeded it: construction reads no clock.
  std::minstd_rand& random() {
    if (!RandomSeeded) seedRandomFromClock();
    return Random;
  }
  void seedRandom(uint32_t seed) {
    Random.seed(seed);
    RandomSeeded = true;
  }
  WordCache LexCache;
  TraceCache Traces;            // the driver's steps, per line, kept between runs

  uint64_t StepLimit = 0;
  size_t MemoryLimit = kDefaultMemoryLimit;

  // Value and state stacks of the LR driver; allocated on first use and kept
  // between runs, so a run costs nothing in proportion to their size.
  std::vector<YYSType> valueStack;
  std::vector<int32_t> stateStack;

 private:
  void seedRandomFromClock();

  std::minstd_rand Random;
  bool RandomSeeded = false;
};

}  // namespace zel
