#!/usr/bin/env bash
# Start to ready of two builds of the host, paired: the bare window, the earlier host and the
# current one started in turn, the order rotated each time, on a throw-away demo home (or the
# generated million with --million). Prints "figure <name> <value> <unit>" lines: the medians,
# the fastest runs and the median of the pairs' differences (current - earlier).
# Usage: bench/hostpair.sh [--million] [--runs N] EARLIER_HOST [build dir]
#   EARLIER_HOST: a copy of an earlier bin/qmxhost, put in the build's bin/ beside the current
#   one so that it finds the same module and libraries (cp build/bin/qmxhost build/bin/qmxhost-before).
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
qmx_install_only python3
million=0 runs=100
while [ $# -gt 0 ]; do
  case $1 in
    --million) million=1; shift ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { sed -n 6,8p "$0" >&2; exit 2; }
EARLIER=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
BUILD=$(cd "${2:-$(dirname "$0")/../build}" && pwd)
BIN=$BUILD/bin
[ -x "$EARLIER" ] || { echo "no program $EARLIER" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export BIN_KYU=$BIN QMX_HOME=$work/home QMX_REGISTRY=$work/home.reg
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
"$BIN/qmxadmin" init >/dev/null 2>&1
if [ "$million" = 1 ]; then
  data=${QMX_BENCH_DATA:-$BUILD/bench-data}/employees-1000000.sqlite
  [ -f "$data" ] || { echo "$data is missing (run bench_components once)" >&2; exit 2; }
  ln -sf "$data" "$QMX_HOME/data/area0001.sqlite"
fi
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=$(cd "$(dirname "$0")/common" && pwd) \
  python3 - "$runs" "$BIN/barewindow" "$EARLIER --quit" \
  "$BIN/qmxhost --quit" <<'PY'
import shlex, statistics, sys
from readystamp import ready_ms, rotated
runs, commands = int(sys.argv[1]), [shlex.split(c) + ["--ready-stamp"] for c in sys.argv[2:]]
names = ["bare_window", "host_earlier", "host_current"]
for c in commands:  # warm-up
    ready_ms(c)
rows = []
for i in range(runs):
    row = [None] * len(commands)
    for j in rotated(len(commands), i):
        row[j] = ready_ms(commands[j])
    if None not in row:
        rows.append(row)
for j, name in enumerate(names):
    values = [r[j] for r in rows]
    print(f"figure {name}_ready {statistics.median(values):.1f} ms")
    print(f"figure {name}_fastest {min(values):.1f} ms")
print(f"figure host_current_minus_earlier {statistics.median(r[2] - r[1] for r in rows):+.1f} ms")
print(f"  {len(rows)} rotations", file=sys.stderr)
PY
