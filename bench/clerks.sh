#!/usr/bin/env bash
# Many clerks at once, on a server and on the embedded file side by side: a throw-away local
# PostgreSQL cluster gets the generated employees (qmxadmin move), then bench_clerks runs N clerk
# processes for S seconds on it and on a copy of the same embedded file, and bench_pgbaseline
# pairs the components with hand-written libpq on the server. Prints "figure" lines.
# Usage: bench/clerks.sh [--employees N] [--clerks C] [--seconds S]
#        (the data set build/bench-data/employees-N.sqlite; bench_components generates it)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
employees=1000000 clerks=16 seconds=20
while [ $# -gt 1 ]; do
  case "$1" in
    --employees) employees=$2 ;;
    --clerks) clerks=$2 ;;
    --seconds) seconds=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
qmx_install_only "${QMX_BENCH_PACKAGES[@]}" postgresql
qmx_build --target bench_clerks bench_pgbaseline qmxadmin >&2
data=$QMX_BUILD_DIR/bench-data/employees-$employees.sqlite
[ -f "$data" ] || { echo "missing $data: run bench_components --employees $employees first" >&2; exit 1; }
label=$([ "$employees" -ge 1000000 ] && echo "$((employees / 1000000))m" || echo "$((employees / 1000))k")
cluster=$(mktemp -u /tmp/qmx88-clerks.XXXXXX)
copy=$(mktemp /tmp/qmx88-clerks-XXXXXX.sqlite)
trap '"$QMX_SOURCE_DIR/scripts/localserver" stop "$cluster"; rm -f "$copy" "$copy"-*' EXIT
trap 'exit 130' INT TERM
"$QMX_SOURCE_DIR/scripts/localserver" start "$cluster" >/dev/null
server="host=$cluster/socket user=qmx88 dbname=qmx88"
"$QMX_BUILD_DIR/bin/qmxadmin" move --to "$server" --database "$data" >&2
cp "$data" "$copy"
"$QMX_BUILD_DIR/bin/bench_pgbaseline" --server "$server" --label "$label"
"$QMX_BUILD_DIR/bin/bench_clerks" --area "$server" --clerks "$clerks" --seconds "$seconds" \
  --label "server_$label"
"$QMX_BUILD_DIR/bin/bench_clerks" --area "$copy" --clerks "$clerks" --seconds "$seconds" \
  --label "embedded_$label"
