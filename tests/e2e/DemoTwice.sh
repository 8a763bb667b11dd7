#!/usr/bin/env bash
# Draws the demo twice with this build's programs, the default seed and a clock that moves on
# between the runs, and fails unless both runs drew the same bytes: every picture, the gallery's
# pages and pictures and the cases.
set -euo pipefail
script="$1" bin="$2" group="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in first second; do
  "$script" "$bin" "$group" "$work/$run" 1 >"$work/$run.log" 2>&1 || {
    cat "$work/$run.log"
    exit 1
  }
done
diff -r --exclude=groups "$work/first" "$work/second"
count=$(find "$work/first" -name '*.png' -not -path '*/groups/*' | wc -l)
echo "the same $count pictures twice"
[[ "$count" -gt 40 ]]
