# Shared by the scripts: install what is missing, then configure and build.
set -euo pipefail

QMX_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QMX_BUILD_DIR=${QMX_BUILD_DIR:-$QMX_SOURCE_DIR/build}

# Building and running the program (scripts/run). Each list is one package a line or a few; add
# to the list of the script that needs it.
QMX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqt6printsupport6
  libsqlite3-dev sqlite3 libpq-dev
  fonts-noto-cjk qt6-translations-l10n
  xdg-utils
)

# What the tests add (scripts/test): GoogleTest, the fuzz targets' clang, the style check, the
# metainfo check, the desktop journeys' X server, window manager and XTest, the screen
# reader's session bus, accessibility bus and its Python bindings.
QMX_TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest
  postgresql
  clang libclang-rt-14-dev clang-format
  appstream
  xvfb openbox x11-utils libx11-dev libxtst-dev
  dbus-daemon at-spi2-core python3-pyatspi
  poppler-utils
)

# What the benchmark programs add (bench/*.sh install their own tools through qmx_install_only).
QMX_BENCH_PACKAGES=(
  libbenchmark-dev
)

# What scripts/package adds: the Debian package tools and the metainfo check.
QMX_PACKAGING_PACKAGES=(
  dpkg-dev appstream
)

# Installs those of the named packages that are missing (with sudo when not root).
qmx_install_only() {
  local missing=()
  for p in "$@"; do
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

# The packages of building and running, and any named.
qmx_install_packages() {
  qmx_install_only "${QMX_PACKAGES[@]}" "$@"
}

# Configures build/ (again when it exists: packages installed since are then found).
qmx_configure() {
  local flags=()
  # CI builds once and throws the tree away: without debug information it builds in about
  # half the time.
  [ "${CI:-}" = "true" ] && flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
  cmake -S "$QMX_SOURCE_DIR" -B "$QMX_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${flags[@]}" >/dev/null
}

qmx_build() {
  [ -f "$QMX_BUILD_DIR/CMakeCache.txt" ] || qmx_configure
  cmake --build "$QMX_BUILD_DIR" --parallel "$(nproc)" "$@"
}
