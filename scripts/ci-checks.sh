#!/usr/bin/env bash
# The slower checks CI runs after the tests: the test suites under the address
# and undefined-behaviour sanitizers (leaks included), a million interpreters
# created and destroyed under the leak checker, and short fuzzing runs of
# the interpreter and of the page-data reader. Each needs its own build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
page_fuzz_seconds=${PAGE_FUZZ_SECONDS:-20}

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build build-asan --parallel "$jobs" --target tests_interpreter tests_platform_sys tests_layout bench_interpreter
ASAN_OPTIONS=detect_leaks=1 build-asan/tests/tests_interpreter --gtest_brief=1
ASAN_OPTIONS=detect_leaks=1 build-asan/tests/tests_platform_sys --gtest_brief=1
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" build-asan/tests/tests_layout --gtest_brief=1
ASAN_OPTIONS=detect_leaks=1 build-asan/bench/bench_interpreter --benchmark_filter=BM_MillionInterpreters

echo "== fuzzing the interpreter for ${fuzz_seconds}s"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_FUZZ=ON \
  -DZEL_SANITIZE=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_parse fuzz_page_data
mkdir -p build-fuzz/corpus
cp fuzz/corpus/* build-fuzz/corpus/
LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" \
  build-fuzz/fuzz/fuzz_parse -max_total_time="$fuzz_seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 build-fuzz/corpus 2>&1 | tail -n 15

echo "== fuzzing the page-data reader for ${page_fuzz_seconds}s"
mkdir -p build-fuzz/page_corpus
cp fuzz/page_corpus/* build-fuzz/page_corpus/
LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" \
  build-fuzz/fuzz/fuzz_page_data -max_total_time="$page_fuzz_seconds" -max_len=4096 -timeout=10 \
  -dict=fuzz/page_data.dict -print_final_stats=1 build-fuzz/page_corpus 2>&1 | tail -n 15
echo "ci-checks: passed"
