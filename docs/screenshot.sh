#!/usr/bin/env bash
# Takes docs/screenshot.png: the game from a build folder, on a virtual X server, a player named,
# the first game loaded and a few steps made. Needs xvfb, xdotool and imagemagick.
# Usage: docs/screenshot.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, so no player's files are touched.
mkdir -p "$work/program"
cp "$build/quimbo" "$work/program/"
for d in img qbg qbx wav; do cp -r "$build/$d" "$work/program/"; done

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

HOME="$work" "$work/program/quimbo" --no-splash >/dev/null 2>&1 &
game_pid=$!

# The newest visible window whose name matches; waits for it.
window() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    if [ -n "$id" ]; then xdotool windowfocus --sync "$id"; echo "$id"; return; fi
    sleep 0.2
  done
  echo "no window $1" >&2
  exit 1
}

window '^ Quimbo$' >/dev/null
xdotool type --delay 60 "Tester"
xdotool key Return
main=$(window '^ Quimbo: Tester')
xdotool key Return
window '^ Quimbo$' >/dev/null
xdotool key Return
sleep 1
xdotool windowfocus --sync "$main"
xdotool key --delay 250 Right Right Right Right
sleep 2
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$here/screenshot.png"
echo "wrote $here/screenshot.png"
