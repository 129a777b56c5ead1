// Interpreter speed: a short report formula on one interpreter, a WHILE loop
// of a million passes (numbers, then strings), construction, and the memory
// an interpreter holds after its first formula; beside each, the same work
// in Lua 5.4 (compiled once, globals) as the peer to compare with.
#include <benchmark/benchmark.h>
#include <malloc.h>

#ifdef ZEL_BENCH_LUA
#include <lua.hpp>
#endif

#include <memory>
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

// Heap bytes an interpreter holds once it has run one short formula (the
// "bytes" counter), the object itself included.
void BM_FirstFormulaMemory(benchmark::State& state) {
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto y = std::make_unique<zel::TYacc>(0);
    std::string script = "X = 2 * 3 + 4";
    int32_t kind = 0;
    zp::Variant value;
    y->parse(script, kind, value);
    held = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(y.get());
  }
  state.counters["bytes"] = static_cast<double>(held);
}
BENCHMARK(BM_FirstFormulaMemory);

#ifdef ZEL_BENCH_LUA
// A Lua state with its standard libraries and one chunk compiled once.
struct LuaChunk {
  explicit LuaChunk(const char* source) : L(luaL_newstate()) {
    luaL_openlibs(L);
    luaL_loadstring(L, source);
    chunk = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  ~LuaChunk() { lua_close(L); }
  void run() {
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
    lua_call(L, 0, 0);
  }
  lua_State* L;
  int chunk;
};

void BM_LuaShortFormula(benchmark::State& state) {
  LuaChunk lua("X = 2 * 3 + A / 4");
  lua_pushnumber(lua.L, 8);
  lua_setglobal(lua.L, "A");
  for (auto _ : state) lua.run();
}
BENCHMARK(BM_LuaShortFormula);

void BM_LuaLoopTwoAssignments(benchmark::State& state) {
  LuaChunk lua("I = 0 S = 0 while I < 1000000 do S = S + I I = I + 1 end");
  for (auto _ : state) lua.run();
}
BENCHMARK(BM_LuaLoopTwoAssignments)->Unit(benchmark::kMillisecond);

void BM_LuaStateMemory(benchmark::State& state) {
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    LuaChunk lua("X = 2 * 3 + 4");
    lua.run();
    held = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(lua.L);
  }
  state.counters["bytes"] = static_cast<double>(held);
}
BENCHMARK(BM_LuaStateMemory);
#endif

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
