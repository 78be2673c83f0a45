#!/usr/bin/env bash
# Starts the game from a build folder; until the window exists, the level designer's tool.
set -euo pipefail
build=${1:-build}
if [ -x "$build/quimbo" ]; then exec "$build/quimbo"; fi
exec "$build/quimbo-cli" --help
