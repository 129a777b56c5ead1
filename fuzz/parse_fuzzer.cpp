// Feeds arbitrary scripts to the interpreter under a step limit. The first
// byte picks the mode; the rest is the script. Each script also runs on
// interpreters that each have one of the caches off: the lexer's memory of
// words and the driver's memory of the steps it took on each line. All must
// give the same answers (result, error and its line, the run's line count,
// the variables afterwards), or a cache changed one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sys/clock.h"
#include "zelrun/host/yacc.h"

namespace {

struct Run {
  std::string answers;    // each run's return, kind, text and line count
  std::string variables;  // every variable's name, kind and value afterwards
  bool operator==(const Run&) const = default;
};

std::string variableTable(const zel::TYacc& yacc) {
  const zel::VariableTable& vars = yacc.run().Vars;
  std::string out;
  for (int32_t i = 0; i < vars.count(); ++i) {
    const zel::VarRec& e = vars[i];
    out += e.name + ':' + std::to_string(e.kind) + ':' + std::to_string(e.elementIndex) + ':' +
           (e.isNull ? "null" : std::to_string(e.real) + ':' + e.str + ':' + std::to_string(e.boolean) + ':' +
                                    std::to_string(e.dateTime)) +
           '\n';
  }
  return out;
}

// Three runs on the same interpreter: the second sees the first run's
// tables and the steps it recorded, the third the tokens the second
// recorded for the whole text.
Run runThreeTimes(zel::TYacc& yacc, const std::string& source) {
  Run r;
  for (int run = 0; run < 3; ++run) {
    std::string text = source;
    int32_t kind = 0;
    zp::Variant value;
    const int32_t ret = yacc.parse(text, kind, value);
    r.answers += std::to_string(ret) + ':' + std::to_string(kind) + ':' + text + ':' +
                 std::to_string(yacc.run().Line) + '\n';
  }
  r.variables = variableTable(yacc);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr uint64_t kStepLimit = 200000;  // loops in random scripts must end
  const std::string script(reinterpret_cast<const char*>(data + 1), size - 1);
  zp::fixClock(45322.5);  // TODAY and NOW answer alike for every interpreter
  zel::TYacc cached(data[0] % 4);
  zel::TYacc noWordCache(data[0] % 4);
  zel::TYacc noTraces(data[0] % 4);
  for (zel::TYacc* y : {&cached, &noWordCache, &noTraces}) {
    y->setStepLimit(kStepLimit);
    y->seedRandom(1);
  }
  noWordCache.run().LexCache.allow(false);
  noTraces.setTraceCache(false);
  const Run a = runThreeTimes(cached, script);
  if (!(runThreeTimes(noWordCache, script) == a)) std::abort();
  if (!(runThreeTimes(noTraces, script) == a)) std::abort();
  return 0;
}
