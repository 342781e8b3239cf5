#!/usr/bin/env bash
# Host start to employee screen ready for a code, against a bare Qt main window, in one hyperfine
# run (demo company and the generated 1 000 000 employees), then the memory of the host with the
# screen open and an employee shown on the million. Prints "figure <name> <value> <unit>" lines.
# Usage: bench/hoststart.sh [build dir]   (offscreen, on throw-away suite homes)
# The million comes from build/bench-data (bench_components generates it once).
set -euo pipefail
BUILD=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
BIN=$BUILD/bin
MILLION=${QMX_BENCH_DATA:-$BUILD/bench-data}/employees-1000000.sqlite
CODE_1M=${QMX_BENCH_CODE:-0166667}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export BIN_KYU=$BIN
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# A suite home per data set: the demo company, and the settings of a demo home whose data area
# is the generated million (a link: the file is too large to copy).
home() { # name
  QMX_HOME=$work/$1 QMX_REGISTRY=$work/$1.reg "$BIN/qmxadmin" init >/dev/null
}
home demo
home million
if [ -f "$MILLION" ]; then
  # Data sets generated before the demo company stopped writing a status text carry the
  # company's name there, which stops the screen: clear it once.
  sqlite3 -cmd ".timeout 10000" "$MILLION" \
    "UPDATE Setting SET Value = '' WHERE Name = 'StatusText' AND Value <> ''"
  ln -sf "$MILLION" "$work/million/data/area0001.sqlite"
else
  echo "$MILLION is missing (run bench_components once); the million is left out" >&2
fi
on() { echo "env QMX_HOME=$work/$1 QMX_REGISTRY=$work/$1.reg"; }

commands=("$(on demo) $BIN/barewindow" "$(on demo) $BIN/qmxhost --quit")
[ -f "$MILLION" ] && commands+=("$(on million) $BIN/qmxhost --quit")
hyperfine --warmup 3 --runs 30 -N --export-json "$work/result.json" \
  --export-markdown "$work/result.md" "${commands[@]}" >&2
cat "$work/result.md" >&2
python3 - "$work/result.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
med = [x["median"] for x in r]
print(f"figure bare_window_start {med[0]*1000:.1f} ms")
print(f"figure host_start_demo {med[1]*1000:.1f} ms")
print(f"figure host_start_ratio_demo {med[1]/med[0]:.2f} x")
if len(med) > 2:
    print(f"figure host_start_1m {med[2]*1000:.1f} ms")
    print(f"figure host_start_ratio {med[2]/med[0]:.2f} x")
PY

# Peak resident memory of a host that opens the screen, shows an employee of the million on the
# last tab (all four pages built) and quits: the median of 5 runs.
[ -f "$MILLION" ] || exit 0
rss() { # command...
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%M' -o "$work/rss" "$@" 2>/dev/null
    cat "$work/rss"
  done | sort -n | sed -n 3p
}
screen=$(cd "$work" && QMX_HOME=$work/million QMX_REGISTRY=$work/million.reg \
  rss "$BIN/qmxhost" --code "$CODE_1M" --tab 3 --quit)
bare=$(QMX_HOME=$work/demo QMX_REGISTRY=$work/demo.reg rss "$BIN/barewindow")
awk -v s="$screen" -v b="$bare" 'BEGIN {
  printf "figure screen_rss_1m %.1f MB\n", s / 1024
  printf "figure bare_window_rss %.1f MB\n", b / 1024 }'
