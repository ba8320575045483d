#!/usr/bin/env bash
# Starts the program in BUILD/run, a working folder that holds the model files; reports and
# topology files land there too.
set -euo pipefail
build=${1:-build}
work="$build/run"
mkdir -p "$work"
cp models/* "$work"/
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "Ardenet is a desktop program and needs a display, but none is reachable (DISPLAY='${DISPLAY:-}')." >&2
  echo "Start it from a graphical session, or without a screen run:  xvfb-run -a -s '-screen 0 1280x1024x24' make run" >&2
  exit 1
fi
cd "$work"
status=0
../ardenet "$@" || status=$?
# "Quit" ends the program with status 1: a normal end, which make must not call an error.
if [ "$status" -eq 1 ]; then exit 0; fi
exit "$status"
