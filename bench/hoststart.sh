#!/usr/bin/env bash
# Host start to employee screen ready for a code, against a bare Qt main window, in paired
# rounds (demo company and the generated 1 000 000 employees): start and quit through hyperfine,
# start to ready through the programs' ready stamps; then the memory of the host with the screen
# open and an employee shown on the million. Prints "figure <name> <value>
# <unit>" lines on stdout, the rounds' spread and hyperfine's table on stderr.
# Usage: bench/hoststart.sh [build dir]   (offscreen, on throw-away suite homes)
# The million comes from build/bench-data (bench_components generates it once).
set -euo pipefail
# hyperfine and GNU time (the shell's own `time` gives no peak memory).
source "$(dirname "$0")/../scripts/common.sh"
qmx_install_only hyperfine time python3
BUILD=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
# Absolute: the memory runs start from the throw-away folder.
BUILD=$(cd "$BUILD" && pwd)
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
# Paired rounds: each round runs every command a few times back to back, so that a build
# starting or ending beside the benchmark weighs on the bare window and the host alike. The
# figure is the median of the rounds' ratios; the spread is (largest - smallest) / median.
ROUNDS=${QMX_BENCH_ROUNDS:-9}
hyperfine --warmup 3 --runs 3 -N "${commands[@]}" >/dev/null 2>&1
for round in $(seq "$ROUNDS"); do
  hyperfine --runs 5 -N --export-json "$work/round$round.json" "${commands[@]}" >/dev/null 2>&1
done
hyperfine --runs 10 -N "${commands[@]}" >&2
python3 - "$work" "$ROUNDS" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
res = [json.load(open(f"{work}/round{r}.json"))["results"] for r in range(1, rounds + 1)]
med = [[x["median"] for x in r] for r in res]
cpu = [[x["user"] + x["system"] for x in r] for r in res]  # means of the round's runs
def figure(name, values, unit, scale=1.0, digits=1):
    m = statistics.median(values)
    spread = (max(values) - min(values)) / m * 100
    print(f"figure {name} {m * scale:.{digits}f} {unit}")
    print(f"  {rounds} rounds of 5 runs, spread {spread:.1f} %", file=sys.stderr)
figure("bare_window_start", [r[0] for r in med], "ms", 1000)
figure("host_start_demo", [r[1] for r in med], "ms", 1000)
figure("host_start_ratio_demo", [r[1] / r[0] for r in med], "x", digits=2)
if len(med[0]) > 2:
    figure("host_start_1m", [r[2] for r in med], "ms", 1000)
    figure("host_start_ratio", [r[2] / r[0] for r in med], "x", digits=2)
    # Processor time (user + system) is less moved by other work on the machine.
    figure("host_start_cpu_ratio", [r[2] / r[0] for r in cpu], "x", digits=2)
PY

# Start to ready, the figure of the goal: from the moment the harness starts a program to the
# moment it says it is ready (the bare window shown and its event loop turned; the host's screen
# ready for a code), both read on the system's monotonic clock, so that neither the programs'
# shutdown nor the harness's own waiting counts. The same paired rounds, the order of the
# commands turned in each repetition.
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=$(cd "$(dirname "$0")/common" && pwd) \
  python3 - "$ROUNDS" "${commands[@]}" <<'PY'
import shlex, statistics, sys
from readystamp import ready_ms, rotated
rounds, commands = int(sys.argv[1]), [shlex.split(c) + ["--ready-stamp"] for c in sys.argv[2:]]
for c in commands:  # warm-up
    ready_ms(c)
med = []
for r in range(rounds):
    runs = [[] for _ in commands]
    for rep in range(5):
        for i in rotated(len(commands), rep):
            v = ready_ms(commands[i])
            if v is not None:
                runs[i].append(v)
    med.append([statistics.median(x) for x in runs])
def figure(name, values, unit, digits=1):
    m = statistics.median(values)
    print(f"figure {name} {m:.{digits}f} {unit}")
    print(f"  {rounds} rounds of 5 runs, spread {(max(values) - min(values)) / m * 100:.1f} %",
          file=sys.stderr)
figure("bare_window_ready", [r[0] for r in med], "ms")
figure("host_ready_demo", [r[1] for r in med], "ms")
figure("host_ready_ratio_demo", [r[1] / r[0] for r in med], "x", 2)
if len(med[0]) > 2:
    figure("host_ready_1m", [r[2] for r in med], "ms")
    figure("host_ready_ratio", [r[2] / r[0] for r in med], "x", 2)
PY

# Peak resident memory of a host that opens the screen, shows an employee of the million on the
# last tab (all four pages built) and quits: the median of 5 runs.
[ -f "$MILLION" ] || exit 0
rss() { # command...
  for _ in 1 2 3 4 5; do
    # A run that failed (a library being rebuilt beside it) leaves no figure.
    /usr/bin/time -f '%M' -o "$work/rss" "$@" 2>/dev/null && grep -E '^[0-9]+$' "$work/rss"
  done | sort -n | sed -n 3p
}
screen=$(cd "$work" && QMX_HOME=$work/million QMX_REGISTRY=$work/million.reg \
  rss "$BIN/qmxhost" --code "$CODE_1M" --tab 3 --quit)
bare=$(QMX_HOME=$work/demo QMX_REGISTRY=$work/demo.reg rss "$BIN/barewindow")
awk -v s="$screen" -v b="$bare" 'BEGIN {
  printf "figure screen_rss_1m %.1f MB\n", s / 1024
  printf "figure bare_window_rss %.1f MB\n", b / 1024 }'
