// Interpreter speed: a short report formula on one interpreter, a WHILE loop
// of a million passes (numbers, then strings), and construction.
#include <benchmark/benchmark.h>

#include <string>

#include "zelrun/host/yacc.h"

namespace {

void BM_ShortFormula(benchmark::State& state) {
  zel::TYacc y(0);
  y.ZelAddExtreVar("A", zp::Variant::real(8), -1);
  int32_t kind = 0;
  zp::Variant value;
  std::string script;
  for (auto _ : state) {
    script = "X = 2 * 3 + A / 4";
    y.parse(script, kind, value);
    benchmark::DoNotOptimize(script);
  }
}
BENCHMARK(BM_ShortFormula);

void runLoop(benchmark::State& state, const char* body) {
  zel::TYacc y(0);
  int32_t kind = 0;
  zp::Variant value;
  const std::string text = std::string("I = 0\nS = 0\nWHILE I < 1000000\n") + body + "ENDWHILE\nI";
  for (auto _ : state) {
    std::string script = text;
    y.parse(script, kind, value);
    if (script != "1000000") state.SkipWithError(script.c_str());
  }
}

void BM_LoopTwoAssignments(benchmark::State& state) { runLoop(state, "I = I + 1\nS = S + I\n"); }
BENCHMARK(BM_LoopTwoAssignments)->Unit(benchmark::kMillisecond);

void BM_LoopStringAssignment(benchmark::State& state) {
  runLoop(state, "I = I + 1\nS = S + I\nT = \"pass number\"\n");
}
BENCHMARK(BM_LoopStringAssignment)->Unit(benchmark::kMillisecond);

void BM_Construct(benchmark::State& state) {
  for (auto _ : state) {
    zel::TYacc y(0);
    benchmark::DoNotOptimize(&y);
  }
}
BENCHMARK(BM_Construct);

// A million interpreters created and destroyed, for a leak check under
// valgrind or the sanitizer build.
void BM_MillionInterpreters(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 1000000; ++i) {
      zel::TYacc y(i % 4);
      benchmark::DoNotOptimize(&y);
    }
  }
}
BENCHMARK(BM_MillionInterpreters)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
