#!/usr/bin/env bash
# Runs every libFuzzer target of BUILD/fuzz for SECONDS each, all at once, on a scratch copy of
# its corpus (the committed corpus stays as it is). Any crash fails the run.
set -euo pipefail
build=$1
seconds=${2:-60}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pids=()
names=()
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  mkdir -p "$scratch/$name"
  if [ -d "fuzz/corpus/${name#fuzz_}" ]; then cp -r "fuzz/corpus/${name#fuzz_}/." "$scratch/$name/"; fi
  (cd "$scratch" && "$OLDPWD/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
     -artifact_prefix="$scratch/$name-" "$scratch/$name" >"$scratch/$name.log" 2>&1) &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]} ran ${seconds}s without a crash ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/${names[$i]}.log" | awk '{print $2}') runs)"
  else
    echo "fuzz: ${names[$i]} FAILED:"; tail -n 60 "$scratch/${names[$i]}.log"; status=1
  fi
done
exit $status
