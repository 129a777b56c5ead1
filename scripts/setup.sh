#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, then
# configures and builds the project. Safe to run again: it installs only what
# is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config bison python3 clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 libcairo2-dev libpango1.0-dev libfontconfig-dev libjpeg62-turbo-dev
  fonts-wqy-microhei fonts-dejavu-core
  cups cups-client cups-bsd libcups2-dev poppler-utils
  xvfb xdotool x11-apps x11-utils libxcb1-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
  libxcb-icccm4-dev
  openbox
  postgresql libpq-dev liblua5.4-dev lua5.4 hyperfine valgrind
  nlohmann-json3-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
fi

build_dir=${BUILD_DIR:-build}
[[ -f "$build_dir/build.ninja" ]] || echo "setup: first build into $build_dir (a few minutes)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
# Quiet when there is nothing to build; the build's own output is shown only
# when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --build "$build_dir" --parallel "$(nproc)" >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
grep -E 'warning:' "$log" || true
steps=$(grep -cE '^\[[0-9]+/[0-9]+\] (Building|Linking)' "$log" || true)
((steps == 0)) || echo "setup: built ($steps steps)"
