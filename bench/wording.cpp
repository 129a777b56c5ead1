// Wording of 1,000,000 amounts in Chinese and in English: each benchmark
// runs exactly one call per amount, so its time per iteration is the time
// per call (goal: well under a microsecond).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zelrun/wording/yzel.h"

namespace {

constexpr int64_t kAmounts = 1000000;
constexpr int64_t kMaxCents = 99999999999999;  // 999999999999.99
constexpr int kMaxDigits = 14;

// Amounts spread evenly over 1 to 14 digits of cents, a tenth of them negative.
const std::vector<double>& amounts() {
  static const std::vector<double> list = [] {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<int> digits(1, kMaxDigits);
    std::uniform_int_distribution<int64_t> cents(0, kMaxCents);
    std::vector<double> out;
    out.reserve(kAmounts);
    int64_t limits[kMaxDigits + 1] = {1};
    for (int d = 1; d <= kMaxDigits; ++d) limits[d] = limits[d - 1] * 10;
    for (int64_t i = 0; i < kAmounts; ++i) {
      double value = static_cast<double>(cents(random) % limits[digits(random)]) / 100;
      out.push_back(i % 10 == 0 ? -value : value);
    }
    return out;
  }();
  return list;
}

template <typename Word>
void wordAll(benchmark::State& state, Word word) {
  const std::vector<double>& list = amounts();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(word(list[i]));
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RmbCurrencyToChinese(benchmark::State& state) { wordAll(state, zel::RmbCurrencyToChinese); }
void BM_UsdCurrencyToChinese(benchmark::State& state) { wordAll(state, zel::UsdCurrencyToChinese); }
void BM_BaseCurrencyToEnglish(benchmark::State& state) {
  wordAll(state, [](double x) { return zel::BaseCurrencyToEnglish(x, zel::kCentsAsClause); });
}
void BM_RealToStr2(benchmark::State& state) {
  wordAll(state, [](double x) { return zel::RealToStr2(x, 2); });
}

}  // namespace

BENCHMARK(BM_RmbCurrencyToChinese)->Iterations(kAmounts)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UsdCurrencyToChinese)->Iterations(kAmounts)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BaseCurrencyToEnglish)->Iterations(kAmounts)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RealToStr2)->Iterations(kAmounts)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
