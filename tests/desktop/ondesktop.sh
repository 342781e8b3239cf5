#!/usr/bin/env bash
# Runs a program on a desktop of its own: a fresh X server (Xvfb, on a display number it
# picks itself, so parallel runs never meet) with a small window manager (openbox), both
# stopped when the program ends. Exit code 77 (skipped) when either is not installed.
set -u

if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
  echo "SKIPPED: the desktop tests need Xvfb, openbox and xprop (scripts/common.sh installs them)"
  exit 77
fi

work=$(mktemp -d)
server=""
manager=""
stop() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "the X server did not start:"; cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# openbox alone runs no autostart and no session; its own files under the work folder.
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$manager" 2>/dev/null || break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "the window manager did not start:"; cat "$work/openbox.log"
  exit 1
fi

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
status=$?
exit "$status"
