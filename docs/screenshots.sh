#!/usr/bin/env bash
# Takes the window's pictures in docs/: the board at its own size (window-1x.png), the window
# enlarged so the board is drawn twice as large (window-2x.png), full screen (window-full.png),
# all on a 1920 x 1080 screen, and the window under a desktop scale of 200% (window-scale200.png).
# Each run: a program folder of its own, a player named, the first game loaded, a few steps.
# Needs xvfb, xdotool, openbox and imagemagick.
# Usage: docs/screenshots.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)

shoot() {  # shoot NAME SCALE-FACTOR ACTION
  local name=$1 scale=$2 action=$3
  local work xvfb_pid wm_pid game_pid
  work=$(mktemp -d)
  mkdir -p "$work/program"
  cp "$build/quimbo" "$work/program/"
  for d in img qbg qbx wav; do cp -r "$build/$d" "$work/program/"; done
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display")"
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  QT_SCALE_FACTOR=$scale QUIMBO_FAST_START=1 HOME="$work" "$work/program/quimbo" >/dev/null 2>&1 &
  game_pid=$!
  window() {
    for _ in $(seq 200); do
      local id
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
      if [ -n "$id" ]; then xdotool windowactivate --sync "$id" 2>/dev/null || true; echo "$id"; return; fi
      sleep 0.2
    done
    echo "no window $1" >&2
    return 1
  }
  window '^ Quimbo$' >/dev/null
  xdotool type --delay 60 "Tester"
  xdotool key Return
  local main
  main=$(window '^ Quimbo: Tester')
  xdotool key Return
  window '^ Quimbo$' >/dev/null
  xdotool key Return
  sleep 1
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  case $action in
    grow) xdotool windowsize --sync "$main" 1560 990; sleep 0.5 ;;
    full) xdotool key F11; sleep 1 ;;
  esac
  xdotool key --delay 250 Right Right Right Right
  sleep 2
  if [ "$action" = full ]; then
    import -window root "$here/$name.png"
  else
    import -window "$main" "$here/$name.png"
  fi
  echo "wrote $here/$name.png"
  kill "$game_pid" "$wm_pid" "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}

shoot window-1x 1 none
shoot window-2x 1 grow
shoot window-full 1 full
shoot window-scale200 2 none
