#!/bin/sh
# Rebuilds the shipped games from the level sources in this folder and the best solution of
# every level. Usage, from anywhere:
#
#   tools/levels/regenerate.sh [BUILD_FOLDER]     (default: build)
#
# Writes data/qbg/*.qbg (one game per source, named from the game's name) and
# data/qb_start.sox (the version line, then one solution line per level, sources in name order,
# levels in order). Every solution is the solver's shortest, proven so ("optimal"), or the script
# stops; QB_MAX_MEMORY (megabytes, default 2048) bounds each search. The output depends only on the
# sources, so running it again gives the same bytes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
cli=$(cd "$build" && pwd)/quimbo-cli
max_memory=${QB_MAX_MEMORY:-2048}
holder=Designer
games=$root/data/qbg
sox=$root/data/qb_start.sox

[ -x "$cli" ] || { echo "regenerate.sh: no $cli; build the project first" >&2; exit 1; }
mkdir -p "$games"
rm -f "$games"/*.qbg
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
printf 'Version 3.00\r\n' > "$tmp"

for source in "$here"/*.lev; do
  summary=$("$cli" build "$source" "$games/")
  echo "$summary"
  file=${summary%%: *}
  levels=$(echo "$summary" | sed -e 's/.*, \([0-9]\) levels)$/\1/')
  level=1
  while [ "$level" -le "$levels" ]; do
    # The answer is the solution line, then "optimal" when no solution is shorter.
    if ! answer=$("$cli" solve "$file" "$level" --max-memory "$max_memory" --holder "$holder"); then
      echo "regenerate.sh: $file level $level: $answer" >&2
      exit 1
    fi
    line=$(printf '%s\n' "$answer" | sed -n 1p)
    [ "$(printf '%s\n' "$answer" | sed -n 2p)" = optimal ] || {
      echo "regenerate.sh: $file level $level: $answer" >&2
      exit 1
    }
    echo "  $line"
    printf '%s\r\n' "$line" >> "$tmp"
    level=$((level + 1))
  done
done

chmod 644 "$tmp"
mv "$tmp" "$sox"
trap - EXIT
"$cli" verify "$sox" "$games" | tail -n 1
