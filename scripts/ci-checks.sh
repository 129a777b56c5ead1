#!/usr/bin/env bash
# The slower checks CI runs after the tests: every test suite again, built by
# clang with the address and undefined-behaviour sanitizers (leaks included;
# the normal build is gcc's, so both compilers are exercised), a million
# interpreters created and destroyed under the leak checker, and short
# fuzzing runs of the interpreter and of the page-data reader. Each needs its
# own build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
page_fuzz_seconds=${PAGE_FUZZ_SECONDS:-20}
# The font and text libraries keep caches for the life of the process.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1

echo "== sanitizer build (clang) and every test suite under it"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --repeat until-pass:2
build-asan/bench/bench_interpreter --benchmark_filter=BM_MillionInterpreters

echo "== fuzzing the interpreter for ${fuzz_seconds}s"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_FUZZ=ON \
  -DZEL_SANITIZE=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_parse fuzz_page_data
mkdir -p build-fuzz/corpus
cp fuzz/corpus/* build-fuzz/corpus/
build-fuzz/fuzz/fuzz_parse -max_total_time="$fuzz_seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 build-fuzz/corpus 2>&1 | tail -n 15

echo "== fuzzing the page-data reader for ${page_fuzz_seconds}s"
mkdir -p build-fuzz/page_corpus
cp fuzz/page_corpus/* build-fuzz/page_corpus/
build-fuzz/fuzz/fuzz_page_data -max_total_time="$page_fuzz_seconds" -max_len=4096 -timeout=10 \
  -dict=fuzz/page_data.dict -print_final_stats=1 build-fuzz/page_corpus 2>&1 | tail -n 15
echo "ci-checks: passed"
