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
  libxcb-icccm4-dev libxcb-imdkit-dev
  openbox
  postgresql libpq-dev liblua5.4-dev lua5.4 hyperfine valgrind
  nlohmann-json3-dev
)
# Installed without what they recommend: the input method server the tests
# type Chinese through would otherwise bring desktop toolkits and change the
# machine's input method settings.
bare_packages=(fcitx5)
missing_in() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(missing_in "${packages[@]}")
mapfile -t missing_bare < <(missing_in "${bare_packages[@]}")
if ((${#missing[@]} + ${#missing_bare[@]})); then
  echo "setup: installing ${missing[*]} ${missing_bare[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  apt_install=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  if ((${#missing[@]})); then "${apt_install[@]}" "${missing[@]}" >/dev/null; fi
  if ((${#missing_bare[@]})); then "${apt_install[@]}" --no-install-recommends "${missing_bare[@]}" >/dev/null; fi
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
