#!/usr/bin/env bash
# Runs every benchmark of the build folder given (default build) and prints their figures as
# tables, under the machine they were measured on and how busy it was.
set -euo pipefail
build=${1:-build}
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'),"\
     "$(free -g | awk '/Mem:/ {print $2}') GB; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for b in quimbo-bench quimbo-solver-bench quimbo-hash-bench quimbo-startup-bench; do
  echo
  echo "== $b"
  "./$build/$b" --benchmark_counters_tabular=true 2>&1 | grep -v -e '^\*\*\*WARNING' -e '^Run on' \
    -e '^CPU Caches' -e '^  L[123]' -e '^Load Average' -e '^[0-9-]*T[0-9:]*[+-][0-9:]*$' \
    -e '_mean ' -e '_stddev ' -e '_cv '
done
echo
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
