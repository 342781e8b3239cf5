#!/usr/bin/env bash
# The data area on a server against the same employees in the embedded file (bench_server), on a
# throw-away local PostgreSQL cluster: the generated million is moved onto it first (its time is
# a figure too), then opening an employee, NextCode and the reference window are measured in
# pairs. Prints "figure <name> <value> <unit>" lines on stdout.
# Usage: bench/server.sh [--employees N]   (offscreen; the data set comes from build/bench-data,
#        generated once when missing)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
qmx_install_only "${QMX_BENCH_PACKAGES[@]}" postgresql
qmx_build --target bench_server
cluster=$(mktemp -u /tmp/qmx88-bench.XXXXXX)
trap '"$QMX_SOURCE_DIR/scripts/localserver" stop "$cluster"' EXIT
trap 'exit 130' INT TERM
uri=$("$QMX_SOURCE_DIR/scripts/localserver" start "$cluster")
export QT_QPA_PLATFORM=offscreen
"$QMX_BUILD_DIR/bin/bench_server" --server "$uri" "$@"
