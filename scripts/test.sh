#!/usr/bin/env bash
# Installs what is missing, then builds with warnings as errors and runs every test: optimised
# with g++, under the sanitizers, and with clang; then builds the fuzz targets under the
# sanitizers and runs each briefly. Ends with one line that sums up every stage.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/bootstrap.sh || exit 1

jobs=$(nproc)
summary=()
failed=0

# stage NAME COMMAND...: runs one stage, notes its outcome and its time.
stage() {
  local name="$1" started=$SECONDS
  shift
  echo "== $name"
  if "$@"; then
    summary+=("$name ok ($((SECONDS - started)) s)")
  else
    summary+=("$name FAILED")
    failed=1
  fi
}

# build_and_test PRESET [OPTION...]: configures the preset with the options, builds, runs the tests.
build_and_test() {
  local preset="$1"
  shift
  cmake --preset "$preset" -DTOVEL_WERROR=ON "$@" &&
    cmake --build --preset "$preset" -j "$jobs" &&
    ctest --preset "$preset" -j "$jobs"
}

# The fuzz targets, a few seconds each, so that they stay built and working; scripts/fuzz.sh
# runs them for longer. Only the sanitizers' fuzz build: the plain one (the fuzz preset, faster
# for long runs) compiles the same sources with the same compiler, and a third clang build of
# the tree would cost a two-core machine a quarter of an hour from a cold cache.
build_and_fuzz() {
  cmake --preset "$1" -DTOVEL_WERROR=ON &&
    cmake --build --preset "$1" -j "$jobs" &&
    ./scripts/fuzz.sh 3 "build-$1"
}

stage default build_and_test default
# Under the sanitizers the benchmarks would only show that they run, which the other two stages
# show too, at a few minutes of a two-core machine's time.
stage asan build_and_test asan -DTOVEL_BENCHMARKS=OFF
stage clang build_and_test clang
stage fuzz-asan build_and_fuzz fuzz-asan

echo
( IFS=';'; echo "test.sh: ${summary[*]}" | sed 's/;/, /g' )
exit $failed
