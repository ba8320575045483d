#!/usr/bin/env bash
# Remakes the coverage map of docs/files.md: runs BUILD/ardenet-plan on docs/coverage_example.plan in a
# scratch folder and keeps its map_1.png as docs/coverage_map.png.
# Usage: tools/coverage-example.sh [BUILD] (default build).
set -euo pipefail
src=$(pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$build/ardenet-plan" "$src/docs/coverage_example.plan")
cp "$work/map_1.png" "$src/docs/coverage_map.png"
echo "coverage map: $src/docs/coverage_map.png"
