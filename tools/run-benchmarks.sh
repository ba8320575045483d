#!/usr/bin/env bash
# Runs every benchmark of BUILD/bench from a scratch working folder (they write files there).
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$src"/models/* "$scratch"/ 2>/dev/null || true
cd "$scratch"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.5
done
