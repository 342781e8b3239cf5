#!/usr/bin/env bash
# Reads the employee screen through the real AT-SPI bus as a screen reader does: a session bus
# of its own (dbus-run-session), the accessibility bus on it, the host on an X server of its own
# (tests/desktop/ondesktop.sh) with Qt's bridge switched on, and screenreader.py walking what
# the bus offers. Exit code 77 (skipped) when a piece is not installed.
#   screenreader.sh BIN_DIR
set -u
bin=${1:?usage: screenreader.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # the system's, where the Debian bindings are

if [ "${QMX_SCREENREADER_INSIDE:-}" != 1 ]; then
  launcher=/usr/libexec/at-spi-bus-launcher
  if ! command -v dbus-run-session >/dev/null || [ ! -x "$launcher" ] \
    || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: reading the screen needs dbus-run-session, at-spi2-core and python3-pyatspi" \
      "(scripts/common.sh installs them)"
    exit 77
  fi
  # The session's buses and what they start (the accessibility bus, its settings) keep their
  # runtime and cache files in a folder of this run, not in /tmp or the user's home.
  outer=$(mktemp -d)
  trap 'rm -rf "$outer"' EXIT
  trap 'exit 143' TERM INT
  export XDG_RUNTIME_DIR=$outer/runtime XDG_CACHE_HOME=$outer/cache
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  export QMX_SCREENREADER_INSIDE=1
  dbus-run-session -- "$here/../desktop/ondesktop.sh" "$0" "$@"
  exit $?
fi

work=$(mktemp -d)
host=""
stop() {
  [ -n "$host" ] && kill "$host" 2>/dev/null && wait "$host" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT

# The accessibility bus is started on request, as a desktop session does at login.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || { echo "the accessibility bus did not start"; exit 1; }

export QMX_HOME=$work/home QMX_REGISTRY=$work/registry.reg XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime BIN_KYU=$bin
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
"$bin/qmxadmin" init >/dev/null || { echo "qmxadmin init failed"; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$bin/qmxhost" --code 000003 \
  >"$work/host.log" 2>&1 &
host=$!
"$python" "$here/screenreader.py" qmxhost
status=$?
if [ $status -ne 0 ]; then
  echo "--- host output"; cat "$work/host.log"
fi
exit $status
