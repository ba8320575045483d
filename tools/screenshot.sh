#!/usr/bin/env bash
# Makes the README's screenshots, drawn on a private Xvfb and grabbed with ImageMagick's import:
# the program with a demo network and labels on, or (--plan-view) with two demo networks, the
# coverage map on and labels on the screen, looking straight down on one floor.
# Usage: tools/screenshot.sh [--plan-view FLOOR] [BUILD] [OUTPUT] (default build, and
# docs/screenshot.png or docs/plan_view.png). Needs BUILD/ardenet and BUILD/ardenet-panel-layout.
set -euo pipefail

if [ "${1:-}" != "--on-private-display" ]; then
  exec "$(dirname "$0")/with-display.sh" bash "$0" --on-private-display "$@"
fi
shift
plan_floor=
if [ "${1:-}" = "--plan-view" ]; then plan_floor=${2:?--plan-view needs a floor}; shift 2; fi
src=$(pwd)
build=$(cd "${1:-build}" && pwd)
out=${2:-docs/$([ -n "$plan_floor" ] && echo plan_view || echo screenshot).png}
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src"/models/* "$work"/
(cd "$work" && exec "$build/ardenet" --no-settings >console.txt 2>&1) &
program=$!

window=$(timeout 20 xdotool search --sync --name '^Ardenet$' | head -n 1)
sleep 1
declare -A cx cy
while IFS=$'\t' read -r key x y _; do cx[$key]=$x; cy[$key]=$y; done < <("$build/ardenet-panel-layout")

# Press and release in separate frames: the panel samples the mouse once per frame.
press() { xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.2; }
click() { xdotool mousemove --window "$window" "${cx[$1]}" "${cy[$1]}"; sleep 0.1; press; }
choose() { click "$1"; click "$1/$2"; }  # list row: the layout tool gives each row's place
drag() {  # key dx dy: hold the button over a drag area and move by (dx, dy) in steps
  xdotool mousemove --window "$window" "${cx[$1]}" "${cy[$1]}"; sleep 0.1
  xdotool mousedown 1; sleep 0.2
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $(( ${cx[$1]} + $2 * i / 8 )) $(( ${cy[$1]} + $3 * i / 8 ))
    sleep 0.05
  done
  xdotool mouseup 1; sleep 0.2
}

click "Demo Nodes"
click "Toggle Text"
if [ -n "$plan_floor" ]; then
  click "Demo Nodes"              # twice: a fuller floor
  click "Toggle Map"
  click "tab/View"
  click "From above"
  choose "View/Floors shown" "$plan_floor"
  choose "View/Labels" screen
  xdotool mousemove --window "$window" 1010 600   # off the panel and the floor: no hovered control or cell
else
  drag "Translation Z" 0 -240     # step back to see the whole building
  drag "Translation XY" 30 60     # and centre it right of the panel
  xdotool mousemove --window "$window" 700 40   # off the panel: no hovered control
fi
sleep 0.5
import -window "$window" "$out"

xdotool windowfocus --sync "$window" key Escape
wait "$program" || true
echo "screenshot: $out"
