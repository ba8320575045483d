#!/usr/bin/env bash
# Makes the README's plan view screenshot: the program with a demo network, the coverage map on and
# labels on the screen, looking straight down on one floor, drawn on a private Xvfb and grabbed with
# ImageMagick's import. Usage: tools/plan-view-screenshot.sh [BUILD] [OUTPUT] [FLOOR] (default build,
# docs/plan_view.png, floor 1). Needs BUILD/ardenet and BUILD/ardenet-panel-layout.
set -euo pipefail

if [ "${1:-}" != "--on-private-display" ]; then
  exec "$(dirname "$0")/with-display.sh" bash "$0" --on-private-display "$@"
fi
shift
src=$(pwd)
build=$(cd "${1:-build}" && pwd)
out=${2:-docs/plan_view.png}
floor=${3:-1}
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src"/models/* "$work"/
(cd "$work" && exec "$build/ardenet" >console.txt 2>&1) &
program=$!

window=$(timeout 20 xdotool search --sync --name '^Ardenet$' | head -n 1)
sleep 1
declare -A cx cy
while IFS=$'\t' read -r key x y _; do cx[$key]=$x; cy[$key]=$y; done < <("$build/ardenet-panel-layout")

# Press and release in separate frames: the panel samples the mouse once per frame.
press() { xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.2; }
click() { xdotool mousemove --window "$window" "${cx[$1]}" "${cy[$1]}"; sleep 0.1; press; }
choose() { click "$1"; click "$1/$2"; }  # list row: the layout tool gives each row's place

click "Demo Nodes"
click "Toggle Text"
click "Toggle Map"
click "tab/View"
click "From above"
choose "View/Floors shown" "$floor"
choose "View/Labels" screen
xdotool mousemove --window "$window" 1010 600   # off the panel and the floor: no hovered control or cell
sleep 0.5
import -window "$window" "$out"

xdotool windowfocus --sync "$window" key Escape
wait "$program" || true
echo "screenshot: $out"
