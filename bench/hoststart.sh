#!/usr/bin/env bash
# Host start to employee screen shown, against a bare Qt main window, in one hyperfine run.
# Usage: bench/hoststart.sh [build dir]   (offscreen, on a throw-away suite home)
set -euo pipefail
BIN=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen QMX_HOME=$work/home QMX_REGISTRY=$work/registry.reg XDG_CONFIG_HOME=$work/config
"$BIN/qmxadmin" init >/dev/null
hyperfine --warmup 3 --runs 30 -N --export-markdown "$work/result.md" \
  "$BIN/barewindow" "$BIN/qmxhost --quit"
cat "$work/result.md"
