#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and builds the example host
# of examples/embed against it twice, through the CMake package and through
# pkg-config, then runs both programs.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cmake -S examples/embed -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
"$work/cmake-build/embed" >"$work/cmake.out"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
# shellcheck disable=SC2046
g++ -o "$work/pc-embed" examples/embed/main.cpp $(pkg-config --cflags --libs rptframe) \
    -Wl,-rpath,"$work/prefix/lib"
"$work/pc-embed" >"$work/pc.out"

cmp -s "$work/cmake.out" "$work/pc.out" || { echo "install-check: the two builds disagree" >&2; exit 1; }
grep -q '柒仟伍佰元整' "$work/cmake.out" || { echo "install-check: unexpected output:" >&2; cat "$work/cmake.out" >&2; exit 1; }
echo "install-check: passed (CMake package and pkg-config)"
