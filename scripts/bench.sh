#!/usr/bin/env bash
# Runs every benchmark of the build folder given (default build) and prints their figures as
# tables, under the machine they were measured on and how busy it was.
set -euo pipefail
build=${1:-build}
# The first window is timed on an X display: a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null && [ -z "${QUIMBO_BENCH_XVFB:-}" ]; then
  QUIMBO_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'),"\
     "$(free -g | awk '/Mem:/ {print $2}') GB; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for b in quimbo-bench quimbo-solver-bench quimbo-hash-bench quimbo-startup-bench; do
  echo
  echo "== $b"
  "./$build/$b" --benchmark_counters_tabular=true 2>&1 | grep -v -e '^\*\*\*WARNING' -e '^Run on' \
    -e '^CPU Caches' -e '^  L[123]' -e '^Load Average' -e '^[0-9-]*T[0-9:]*[+-][0-9:]*$' \
    -e '_mean ' -e '_stddev ' -e '_cv '
done
# The game as a whole program: from its start until its first window after the splash box (the
# player box), against a minimal Qt dialog started in turns with it; then the start with the
# splash box on 5000 games, 45000 solutions and 200000 records, with its peak memory.
if [ -x "$build/quimbo" ] && [ -x "$build/quimbo-first-window" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "./$build/quimbo-make-installation" "$work/big" 5000 200000
  mkdir -p "$work/small"
  cp -r "$build/qbg" "$work/small/"
  for dir in "$work/small" "$work/big"; do
    cp "$build/quimbo" "$dir/"
    cp -r "$build/img" "$build/wav" "$build/qbx" "$dir/"
  done
  echo
  echo "== first window with the splash box skipped (shipped games) against a minimal Qt dialog"
  "./$build/quimbo-first-window" 9 "Quimbo 3.00" \
    "env HOME=$work $work/small/quimbo --no-splash" "./$build/quimbo-minimal-dialog"
  echo
  echo "== first window after the splash box, 5000 games, 45000 solutions, 200000 records"
  "./$build/quimbo-first-window" 3 "Quimbo 3.00" "env HOME=$work $work/big/quimbo"
else
  echo
  echo "(no window build: the first window is not timed)"
fi
echo
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
