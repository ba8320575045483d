#!/usr/bin/env bash
# Runs a command under a private Xvfb server, so GUI tests never need (or touch) a real screen.
# Xvfb picks a free display number itself (-displayfd), so parallel runs cannot race for one, and
# -noreset keeps it up between clients: a test that connects just as another one leaves would
# otherwise meet a server in the middle of its reset.
set -euo pipefail

scratch=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 200); do
  if [ -s "$scratch/display" ]; then break; fi  # Xvfb writes "N\n" in one go once it listens
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.05
done
number=$(head -n1 "$scratch/display" 2>/dev/null || true)
if [ -z "$number" ]; then
  echo "with-display: Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit $status
