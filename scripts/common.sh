# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail

QMX_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QMX_BUILD_DIR=${QMX_BUILD_DIR:-$QMX_SOURCE_DIR/build}

QMX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev fonts-noto-cjk sqlite3
  clang libclang-rt-14-dev
)

qmx_install_packages() {
  local missing=()
  for p in "${QMX_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

qmx_build() {
  if [ ! -f "$QMX_BUILD_DIR/CMakeCache.txt" ]; then
    local flags=()
    # CI builds once and throws the tree away: without debug information it builds in about
    # half the time.
    [ "${CI:-}" = "true" ] && flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
    cmake -S "$QMX_SOURCE_DIR" -B "$QMX_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "${flags[@]}" >/dev/null
  fi
  cmake --build "$QMX_BUILD_DIR" --parallel "$(nproc)" "$@"
}
