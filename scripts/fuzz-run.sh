#!/usr/bin/env bash
# Runs each fuzz target for SECONDS on a copy of its seed corpus (fuzz/corpus/NAME), with its
# dictionary, one target at a time, and prints one row per target: seconds, executions, coverage
# (libFuzzer's cov and ft) and findings. Findings (crash, leak, timeout, out of memory, a property
# that failed) are kept in BUILD/fuzz-findings; the exit status is 1 when there is any.
#   scripts/fuzz-run.sh BUILD SECONDS [TARGET...]
# RUNS=N in the environment also stops a target after N executions, whichever comes first.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"
seconds="${2:?seconds per target}"
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(game_file solution_line solution_db hall_of_fame saved_progress settings language
           wave_header level_source moves_replay)
fi
work="$build/fuzz-work"
findings="$build/fuzz-findings"
mkdir -p "$work" "$findings"

# Inputs as long as the largest files of each kind; short ones for the one-line readers.
max_len() {
  case "$1" in
    game_file | language) echo 12288 ;;
    *) echo 4096 ;;
  esac
}

printf '%-15s %8s %12s %7s %7s  %s\n' target seconds executions cov ft findings
failed=0
for t in "${targets[@]}"; do
  exe="$build/${t}_fuzz"
  if [ ! -x "$exe" ]; then
    echo "$t: $exe is missing (make fuzz)" >&2
    failed=1
    continue
  fi
  # A copy, so the generated inputs never land in the repository's corpus.
  rm -rf "${work:?}/$t"
  mkdir -p "$work/$t"
  cp "$root/fuzz/corpus/$t/"* "$work/$t/"
  log="$work/$t.log"
  rm -f "$findings/$t-"*
  start=$(date +%s)
  "$exe" "$work/$t" -dict="$root/fuzz/dict/$t.dict" -max_total_time="$seconds" -runs="${RUNS:--1}" \
    -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" >"$log" 2>&1
  status=$?
  elapsed=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "$findings" -name "$t-*" | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    result="$found ($(grep -m1 -E 'property failed|ERROR: |SUMMARY' "$log" | cut -c1-70); see $log)"
  else
    result=0
  fi
  printf '%-15s %8s %12s %7s %7s  %s\n' "$t" "$elapsed" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $failed
