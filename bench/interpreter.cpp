// Interpreter speed: a short report formula on one interpreter, a WHILE loop
// of a million passes (numbers, then strings; and with the driver's trace
// cache off), construction, and the memory one interpreter holds after its
// first formula. Where Lua 5.4 is installed the same work runs on it beside
// ours (chunks compiled once, globals), so the ratios come from one process
// on one machine.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "zelrun/host/yacc.h"

#if ZEL_BENCH_HAVE_LUA
#include <lua.hpp>
#endif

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

void runLoop(benchmark::State& state, const char* body, bool traces = true) {
  zel::TYacc y(0);
  y.setTraceCache(traces);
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

// The same loop with the driver's trace cache off: every step from the tables.
void BM_LoopTwoAssignmentsNoTraces(benchmark::State& state) {
  runLoop(state, "I = I + 1\nS = S + I\n", false);
}
BENCHMARK(BM_LoopTwoAssignmentsNoTraces)->Unit(benchmark::kMillisecond);

void BM_LoopStringAssignment(benchmark::State& state) {
  runLoop(state, "I = I + 1\nS = S + I\nT = \"pass number\"\n");
}
BENCHMARK(BM_LoopStringAssignment)->Unit(benchmark::kMillisecond);

// A straight script of n lines (no loop: each line is read once), the cost
// a line pays at each size of script. The lines assign to 100 variables,
// the first hundred giving each its first value. An interpreter kept between
// passes (as a host keeps one) and a fresh one for each pass (as `zel run`).
std::string straightScript(int64_t lines) {
  std::string text;
  for (int64_t i = 0; i < lines; ++i) {
    const std::string v = "V" + std::to_string(i % 100);
    text += i < 100 ? v + " = " + std::to_string(i) + "\n" : v + " = " + v + " + " + std::to_string(i % 7) + " * 2\n";
  }
  return text + "V1";
}

void runStraight(benchmark::State& state, bool freshInterpreter, bool wordCache = true) {
  const int64_t lines = state.range(0);
  const std::string text = straightScript(lines);
  auto kept = std::make_unique<zel::TYacc>(0);
  kept->run().LexCache.allow(wordCache);
  int32_t kind = 0;
  zp::Variant value;
  for (auto _ : state) {
    std::unique_ptr<zel::TYacc> fresh;
    if (freshInterpreter) fresh = std::make_unique<zel::TYacc>(0);
    std::string script = text;
    (freshInterpreter ? *fresh : *kept).parse(script, kind, value);
    if (kind != zel::kKindNumber) state.SkipWithError(script.c_str());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_StraightScript(benchmark::State& state) { runStraight(state, false); }
BENCHMARK(BM_StraightScript)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMicrosecond);

void BM_StraightScriptFresh(benchmark::State& state) { runStraight(state, true); }
BENCHMARK(BM_StraightScriptFresh)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMicrosecond);

// The same with the lexer's word cache off: what the cache costs or saves.
void BM_StraightScriptNoWordCache(benchmark::State& state) { runStraight(state, false, false); }
BENCHMARK(BM_StraightScriptNoWordCache)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMicrosecond);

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

// Bytes the process holds from malloc, small blocks and mapped ones alike.
size_t heapBytesInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// One interpreter made, given the host variable, run once on the short
// formula, then measured: what a host pays for each interpreter it keeps.
void BM_InterpreterAfterFirstFormula(benchmark::State& state) {
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = heapBytesInUse();
    auto y = std::make_unique<zel::TYacc>(0);
    y->ZelAddExtreVar("A", zp::Variant::real(8), -1);
    int32_t kind = 0;
    zp::Variant value;
    std::string script = "X = 2 * 3 + A / 4";
    y->parse(script, kind, value);
    held = heapBytesInUse() - before;
    if (script != "8") state.SkipWithError(script.c_str());
  }
  state.counters["bytes"] = static_cast<double>(held);
}
BENCHMARK(BM_InterpreterAfterFirstFormula);

#if ZEL_BENCH_HAVE_LUA

struct LuaCloser {
  void operator()(lua_State* lua) const { lua_close(lua); }
};
using LuaState = std::unique_ptr<lua_State, LuaCloser>;

// A state with its standard libraries and the chunk compiled once, kept as a
// global function so each pass only runs it.
LuaState luaWithChunk(const char* chunk, benchmark::State& state) {
  LuaState lua(luaL_newstate());
  luaL_openlibs(lua.get());
  if (luaL_loadstring(lua.get(), chunk) != LUA_OK) state.SkipWithError(lua_tostring(lua.get(), -1));
  lua_setglobal(lua.get(), "chunk");
  return lua;
}

double runChunk(lua_State* lua, benchmark::State& state) {
  lua_getglobal(lua, "chunk");
  if (lua_pcall(lua, 0, 1, 0) != LUA_OK) state.SkipWithError(lua_tostring(lua, -1));
  const double result = lua_tonumber(lua, -1);
  lua_pop(lua, 1);
  return result;
}

void BM_LuaShortFormula(benchmark::State& state) {
  LuaState lua = luaWithChunk("X = 2 * 3 + A / 4 return X", state);
  lua_pushnumber(lua.get(), 8);
  lua_setglobal(lua.get(), "A");
  for (auto _ : state) {
    if (runChunk(lua.get(), state) != 8) state.SkipWithError("wrong formula result");
  }
}
BENCHMARK(BM_LuaShortFormula);

void BM_LuaLoopTwoAssignments(benchmark::State& state) {
  LuaState lua = luaWithChunk("I = 0 S = 0 while I < 1000000 do I = I + 1 S = S + I end return I", state);
  for (auto _ : state) {
    if (runChunk(lua.get(), state) != 1000000) state.SkipWithError("wrong loop result");
  }
}
BENCHMARK(BM_LuaLoopTwoAssignments)->Unit(benchmark::kMillisecond);

void BM_LuaStateAfterFirstFormula(benchmark::State& state) {
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = heapBytesInUse();
    LuaState lua = luaWithChunk("X = 2 * 3 + A / 4 return X", state);
    lua_pushnumber(lua.get(), 8);
    lua_setglobal(lua.get(), "A");
    if (runChunk(lua.get(), state) != 8) state.SkipWithError("wrong formula result");
    held = heapBytesInUse() - before;
  }
  state.counters["bytes"] = static_cast<double>(held);
}
BENCHMARK(BM_LuaStateAfterFirstFormula);

void BM_LuaStraightScript(benchmark::State& state) {
  const int64_t lines = state.range(0);
  const std::string text = straightScript(lines);
  LuaState lua(luaL_newstate());
  luaL_openlibs(lua.get());
  const std::string chunk = text.substr(0, text.size() - 2) + "return V1";
  for (auto _ : state) {
    // Compiled and run on every pass, as a ZEL script is.
    if (luaL_loadstring(lua.get(), chunk.c_str()) != LUA_OK || lua_pcall(lua.get(), 0, 1, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(lua.get(), -1));
      break;
    }
    lua_pop(lua.get(), 1);
  }
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_LuaStraightScript)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace

BENCHMARK_MAIN();
