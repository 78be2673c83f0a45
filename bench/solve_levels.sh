#!/bin/sh
# Solves every level of the solver's benchmark set (bench/levels/bench_*.lev, full-size levels of
# our own; `easy` as the fourth argument for the former, easy set) and prints, for each, the answer, its steps, the time (wall clock and processor), the boards
# expanded a second of processor time, the bytes a stored board (all the search's memory over
# its boards) and the peak memory: the solver's own tables and the process's most resident
# memory. On a shared machine the processor time is the one to read.
# Usage:
#
#   bench/solve_levels.sh [BUILD_FOLDER] [SECONDS] [MEGABYTES] [SET]   (build 60 2048 bench)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build}
seconds=${2:-60}
megabytes=${3:-2048}
set=${4:-bench}
cli=$(cd "$build" && pwd)/quimbo-cli
[ -x "$cli" ] || { echo "solve_levels.sh: no $cli; build the project first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "solve_levels.sh: needs /usr/bin/time (Debian package time)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf '%-14s %-20s %5s %7s %7s %10s %11s %7s %9s %7s\n' level answer steps wall-s cpu-s \
  expanded expanded/s B/board tables-MB rss-MB
total=0
proven=0
for source in "$here"/levels/"$set"_*.lev; do
  summary=$("$cli" build "$source" "$tmp/")
  file=${summary%%: *}
  levels=$(echo "$summary" | sed -e 's/.*, \([0-9]\) levels)$/\1/')
  level=1
  while [ "$level" -le "$levels" ]; do
    name=$(sed -n "/^Level: /{s/^Level: //;p}" "$source" | sed -n "${level}p")
    /usr/bin/time -f 'rss %M cpu %U %S' -o "$tmp/rss" "$cli" solve "$file" "$level" \
      --max-seconds "$seconds" --max-memory "$megabytes" --stats >"$tmp/out" 2>"$tmp/err" || true
    steps=$(sed -n 's/^steps: //p' "$tmp/out")
    if grep -qx optimal "$tmp/out"; then
      answer=optimal
      proven=$((proven + 1))
    elif grep -qx unsolvable "$tmp/out"; then
      answer=unsolvable
    elif grep -q '^gave up' "$tmp/out"; then
      answer="gave up: $(sed -n 's/^gave up: \([a-z]*\) limit.*/\1/p' "$tmp/out")"
      [ -n "$steps" ] && answer="$answer, unproven"
    else
      answer="error: $(head -c 60 "$tmp/err")"
    fi
    stats=$(grep '^boards stored' "$tmp/err" || echo "")
    expanded=$(echo "$stats" | sed -n 's/.*expanded: \([0-9]*\) .*/\1/p')
    bytes=$(echo "$stats" | sed -n 's/.*(\([0-9.]*\) bytes a board).*/\1/p')
    cpu=$(awk '/^rss/ { print $4 + $5 }' "$tmp/rss")
    rate=$(awk -v n="${expanded:-0}" -v s="$cpu" 'BEGIN { printf "%d", (s > 0 ? n / s : 0) }')
    tables=$(echo "$stats" | sed -n 's/.*peak memory: \([0-9]*\) MB.*/\1/p')
    time=$(echo "$stats" | sed -n 's/.*seconds: \([0-9.]*\).*/\1/p')
    rss=$(($(awk '/^rss/ { print $2 }' "$tmp/rss") / 1024))
    printf '%-14s %-20s %5s %7.2f %7.2f %10s %11s %7s %9s %7s\n' "$name" "$answer" "${steps:--}" \
      "${time:-0}" "$cpu" "${expanded:--}" "$rate" "${bytes:--}" "${tables:--}" "$rss"
    total=$((total + 1))
    level=$((level + 1))
  done
done
echo "$proven of $total levels solved and proven optimal within $seconds s and $megabytes MB each"
