#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given time, each from its seed corpus in
# tests/fuzz/corpus/<name>/.
#
#   scripts/fuzz.sh [seconds] [build-folder]      (defaults: 60, build-fuzz)
#
# What the fuzzer learns goes to <build-folder>/fuzz/corpus/<name>/, so the seeds in the
# repository stay small; crashing inputs go to <build-folder>/fuzz/artifacts/<name>/ and the
# log of each run to <build-folder>/fuzz/logs/<name>.log. FUZZ_PARALLEL=1 runs the targets at
# the same time instead of one after another; FUZZ_WORKERS=N gives each target N processes.
# Exit status 1 when any target found a failing input.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
[[ "$build" = /* ]] || build="$PWD/$build"
workers="${FUZZ_WORKERS:-1}"
# Under the sanitizers the leak checker is told of the libraries' own caches that live to the
# end of the process (fontconfig's, which the drawing targets load).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"

shopt -s nullglob
targets=("$build"/bin/fuzz/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz.sh: no fuzz targets in $build/bin/fuzz; build them with:" >&2
  echo "  cmake --preset fuzz && cmake --build --preset fuzz" >&2
  exit 2
fi

run_target() {
  local binary="$1" name="${1##*/fuzz_}"
  local corpus="$build/fuzz/corpus/$name" artifacts="$build/fuzz/artifacts/$name/"
  local log="$build/fuzz/logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$artifacts")
  if [[ "$workers" -gt 1 ]]; then
    options+=(-fork="$workers" -ignore_crashes=0)
  fi
  local status=0
  "$binary" "${options[@]}" "$corpus" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' |
         awk '{ total += $1 } END { print total + 0 }')
  if [[ "$runs" -eq 0 ]]; then
    runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  fi
  if [[ $status -eq 0 ]]; then
    printf '%-24s %6ss %12s runs  ok\n' "$name" "$seconds" "${runs:-0}"
  else
    printf '%-24s %6ss %12s runs  FAILED (status %s), see %s and %s\n' \
      "$name" "$seconds" "${runs:-0}" "$status" "$log" "$artifacts"
  fi
  return $status
}

failed=0
if [[ "${FUZZ_PARALLEL:-0}" == 1 ]]; then
  pids=()
  for binary in "${targets[@]}"; do
    run_target "$binary" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
else
  for binary in "${targets[@]}"; do run_target "$binary" || failed=1; done
fi
exit $failed
