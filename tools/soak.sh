#!/usr/bin/env bash
# Soak test: clicks, drags and types at random on the program's panel and over its view on a private Xvfb (not Quit)
# and samples its memory; fails on a crash, a hang or RSS growth past SOAK_MAX_GROWTH_KB (6144) after
# the first minute. Usage: tools/soak.sh MINUTES [BUILD]; SOAK_SEED=N repeats a run, SOAK_KEEP=1 keeps
# its folder. Needs BUILD/ardenet, BUILD/ardenet-panel-layout and xdotool; make test does not run it.
# The steps the program can undo are data that grows with the actions (under 1 MB a minute here, to
# 256 MB at most), so the default allowance suits runs of about five minutes: give a longer run a
# larger SOAK_MAX_GROWTH_KB.
set -euo pipefail

if [ "${1:-}" != "--on-private-display" ]; then
  exec "$(dirname "$0")/with-display.sh" bash "$0" --on-private-display "$@"
fi
shift
minutes=${1:?usage: tools/soak.sh MINUTES [BUILD]}
src=$(pwd)
build=$(cd "${2:-build}" && pwd)
max_growth_kb=${SOAK_MAX_GROWTH_KB:-6144}
seed=${SOAK_SEED:-$$}
RANDOM=$seed

work=$(mktemp -d)
program=
keep_work=${SOAK_KEEP:-0}
finish() {
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then kill "$program" 2>/dev/null || true; fi
  if [ "$keep_work" = 1 ]; then echo "soak: the working folder is kept: $work" >&2; else rm -rf "$work"; fi
}
trap finish EXIT
cp "$src"/models/* "$work"/
mkdir "$work/a folder.txt"
mkfifo "$work/pipe.txt"

fail() {
  keep_work=1
  echo "soak: FAILED after $actions actions ($(( $(date +%s) - started )) s): $*" >&2
  echo "soak: last console lines:" >&2
  tail -n 5 "$work/console.txt" >&2 || true
  exit 1
}

actions=0
started=$(date +%s)
(cd "$work" && exec "$build/ardenet" --no-settings >console.txt 2>&1) &
program=$!
window=$(timeout 20 xdotool search --sync --name '^Ardenet$' | head -n 1) || fail "the window did not appear"
sleep 1

# Control centres with the rollout closed (c_) and open (o_), and the bottom strip's tab each is on.
declare -A cx cy ox oy tab_of
while IFS=$'\t' read -r key x y tab; do cx[$key]=$x; cy[$key]=$y; tab_of[$key]=$tab; done < <("$build/ardenet-panel-layout")
while IFS=$'\t' read -r key x y tab; do ox[$key]=$x; oy[$key]=$y; done < <("$build/ardenet-panel-layout" --files-open)
files_open=0
open_tab=Map

# --- the program's state ---

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$program/status" 2>/dev/null || echo 0; }

alive() {
  if kill -0 "$program" 2>/dev/null; then return 0; fi
  local status=0
  wait "$program" || status=$?
  program=
  fail "the program is gone (exit status $status)"
}

# The X server still knows the window, and the program still prints what an action makes it print.
answering() { timeout 10 xdotool getwindowname "$window" >/dev/null || fail "the window does not answer"; }
console_size() { stat -c %s "$work/console.txt"; }
expect_console_growth() {  # size before the action, what was done
  local waited=0
  while [ "$(console_size)" -le "$1" ]; do
    alive
    waited=$((waited + 1))
    [ "$waited" -le 300 ] || fail "the console did not grow within 30 s of $2"
    sleep 0.1
  done
}

# --- the pointer and the keys ---

at() {  # key: the control's centre in the layout the rollout has now
  if [ "$files_open" = 1 ]; then echo "${ox[$1]} ${oy[$1]}"; else echo "${cx[$1]} ${cy[$1]}"; fi
}
move() { xdotool mousemove --window "$window" "$1" "$2"; }
# Press and release in separate frames; the panel queues them, but a real hand does it too.
press() { xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; sleep 0.08; }
# A control on a tab of the bottom strip is clicked with its tab open.
show_tab() {
  local tab=${tab_of[$1]:--} x y
  if [ "$tab" = "-" ] || [ "$tab" = "$open_tab" ]; then return; fi
  read -r x y < <(at "tab/$tab"); move "$x" "$y"; sleep 0.05; press
  open_tab=$tab
}
click() { show_tab "$1"; read -r x y < <(at "$1"); move "$x" "$y"; sleep 0.05; press; }
drag() {  # key dx dy
  local x y i
  show_tab "$1"
  read -r x y < <(at "$1")
  move "$x" "$y"; sleep 0.05
  xdotool mousedown 1; sleep 0.08
  for i in 1 2 3 4 5 6; do move $((x + $2 * i / 6)) $((y + $3 * i / 6)); sleep 0.04; done
  xdotool mouseup 1; sleep 0.08
}
# Printable junk only: Escape with no field in focus would end the program, as it should.
junk_number() {
  local choices=("99999999999999999999" "-2147483649" "2147483647" "-1" "0" "17" "16" "5" "1e9" "0x10"
                 "12abc" "--3" "" " " "+" "3.5" "-0" "65536" "999")
  echo "${choices[RANDOM % ${#choices[@]}]}"
}
junk_name() {
  local long
  long=$(printf 'x%.0s' $(seq 300))
  local choices=("Top_1.txt" "Top_2.txt" "res_1.txt" "/dev/zero" "/dev/urandom" "pipe.txt" "a folder.txt" "."
                 "no such file.txt" "../../../etc/passwd" "$long" "Top_%s%n.txt" "  spaced  " "models.obj"
                 "antenna.obj" "wrt54g1_front.bmp")
  echo "${choices[RANDOM % ${#choices[@]}]}"
}
type_into() {  # key text
  click "$1"
  xdotool key ctrl+a; sleep 0.05
  [ -z "$2" ] || xdotool type --delay 15 -- "$2"
  sleep 0.05
  if [ $((RANDOM % 2)) = 0 ]; then xdotool key Return; sleep 0.05; fi
}

# --- the actions ---

declare -A done_count
count() { done_count[$1]=$(( ${done_count[$1]:-0} + 1 )); actions=$((actions + 1)); }

printing_click() {  # key: a button whose action always writes a console line
  local before
  before=$(console_size)
  click "$1"
  expect_console_growth "$before" "\"$1\""
}

fields=("AP position X" "AP position Y" "AP floor" "AP power" "Card pos X" "Card pos Y" "Card floor" "Access Point"
        "Target rate")
buttons=("Add AP" "Add Wifi Card" "Recalculate" "Result TXT" "Solid Floors?" "Access Point/up" "Access Point/down"
         "Toggle Map" "Place APs" "Remove" "Apply fields" "Undo" "Redo" "tab/Map" "tab/Planning" "tab/Editing"
         "tab/View" "Reset View" "From above")

# Over the 3D view: a click (which selects or places), a drag with one of the three buttons, or a
# turn of the wheel; then and again the Delete key, which removes what is selected, Ctrl+Z, Ctrl+Y
# or Ctrl+Shift+Z, or Home.
view_action() {
  local x=$((260 + RANDOM % 740)) y=$((20 + RANDOM % 580)) button=$((1 + RANDOM % 3)) i
  local undo_keys=("ctrl+z" "ctrl+y" "ctrl+shift+z")
  move "$x" "$y"; sleep 0.05
  case $((RANDOM % 5)) in
    0) press ;;
    1) xdotool mousedown "$button"; sleep 0.08
       for i in 1 2 3 4; do move $((x + (RANDOM % 81) - 40)) $((y + (RANDOM % 81) - 40)); sleep 0.04; done
       xdotool mouseup "$button"; sleep 0.08 ;;
    2) xdotool click $((4 + RANDOM % 2)); sleep 0.05 ;;
    3) xdotool key "$( ((RANDOM % 2)) && echo Delete || echo Home)"; sleep 0.05 ;;
    4) xdotool key "${undo_keys[RANDOM % 3]}"; sleep 0.05 ;;
  esac
}

random_action() {
  local roll=$((RANDOM % 100))
  if [ "$roll" -lt 22 ]; then
    local button=${buttons[RANDOM % ${#buttons[@]}]}
    click "$button"; count "$button"
  elif [ "$roll" -lt 34 ]; then
    local field=${fields[RANDOM % ${#fields[@]}]}
    type_into "$field" "$(junk_number)"; count "junk in a field"
  elif [ "$roll" -lt 40 ]; then
    # A list: open it, then pick one of its rows, where the layout tool says they open.
    local list=("Add Access Point/Protocol" "Add Wifi Card/Protocol" "Coverage Map/Protocol" "Editing/Click places"
                "View/Floors shown" "View/Labels" "View/Rings" "View/Messages")
    local which=${list[RANDOM % ${#list[@]}]} key rows=() x y
    for key in "${!cx[@]}"; do if [[ $key == "$which/"* ]]; then rows+=("$key"); fi; done
    click "$which"
    read -r x y < <(at "${rows[RANDOM % ${#rows[@]}]}")
    move "$x" "$y"; sleep 0.05; press
    count "list"
  elif [ "$roll" -lt 48 ]; then
    printing_click "Demo Nodes"; count "Demo Nodes"
  elif [ "$roll" -lt 53 ]; then
    # "Toggle Text" only with the rollout closed: with it open, a wrong guess of its state would
    # put the click on Quit, which lies where "Toggle Text" is then.
    if [ "$files_open" = 1 ]; then click "Import / Export"; files_open=0; count "rollout"; fi
    click "Toggle Text"; count "Toggle Text"
  elif [ "$roll" -lt 58 ]; then
    click "Import / Export"; files_open=$((1 - files_open)); count "rollout"
  elif [ "$roll" -lt 70 ]; then
    if [ "$files_open" = 0 ]; then click "Import / Export"; files_open=1; count "rollout"; fi
    case $((RANDOM % 3)) in
      0) type_into "File name" "$(junk_name)"; count "junk file name" ;;
      1) printing_click "Import"; count "Import" ;;
      2) printing_click "Export"; count "Export" ;;
    esac
  elif [ "$roll" -lt 80 ]; then
    view_action; count "over the view"
  elif [ "$roll" -lt 90 ]; then
    local areas=("Translation XY" "Translation Z" "Rotation")
    local area=${areas[RANDOM % 3]}
    drag "$area" $((RANDOM % 121 - 60)) $((RANDOM % 121 - 60)); count "drag $area"
  else
    click "Clear"; count "Clear"
  fi
}

# --- the run ---

deadline=$((started + minutes * 60))
baseline=
max_rss=0
samples=0
last_sample=0
last_clear=$started
echo "soak: ardenet (pid $program) for $minutes min, seed $seed"
while [ "$(date +%s)" -lt "$deadline" ]; do
  alive
  random_action
  now=$(date +%s)
  # A network that grows without end would make growth mean data, not a leak.
  if [ $((now - last_clear)) -ge 20 ]; then click "Clear"; count "Clear"; last_clear=$now; fi
  if [ $((now - last_sample)) -ge 5 ]; then
    alive
    answering
    rss=$(rss_kb)
    samples=$((samples + 1))
    last_sample=$now
    if [ -z "$baseline" ] && [ $((now - started)) -ge 60 ]; then baseline=$rss; echo "soak: RSS after the first minute: $rss kB"; fi
    if [ -n "$baseline" ]; then
      [ "$rss" -le "$max_rss" ] || max_rss=$rss
      [ $((rss - baseline)) -le "$max_growth_kb" ] ||
        fail "RSS grew from $baseline kB to $rss kB, more than $max_growth_kb kB"
    fi
  fi
done

alive
answering
end_rss=$(rss_kb)
[ -n "$baseline" ] || baseline=$end_rss
[ "$end_rss" -le "$max_rss" ] || max_rss=$end_rss

# Escape with no field in focus ends the program with status 0: it still reads its keys. A click
# on the 3D view above the building takes the focus from any field and selects nothing; a first
# Escape may only clear what the editor had selected.
move 700 30; sleep 0.1; press
xdotool key Escape
for _ in $(seq 20); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && xdotool key Escape
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "Escape did not end the program"
status=0
wait "$program" || status=$?
program=
[ "$status" = 0 ] || fail "Escape ended the program with status $status"

echo "soak: passed: $actions actions in $(( $(date +%s) - started )) s, $samples memory samples"
echo "soak: RSS after 1 min $baseline kB, at the end $end_rss kB, max $max_rss kB (growth $((max_rss - baseline)) kB)"
echo "soak: console lines: $(wc -l < "$work/console.txt")"
for key in "${!done_count[@]}"; do printf '  %-26s %d\n' "$key" "${done_count[$key]}"; done | sort
