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

build_and_test() {
  cmake --preset "$1" -DTOVEL_WERROR=ON &&
    cmake --build --preset "$1" -j "$jobs" &&
    ctest --preset "$1" -j "$jobs"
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

for preset in default asan clang; do
  stage "$preset" build_and_test "$preset"
done
stage fuzz-asan build_and_fuzz fuzz-asan

echo
( IFS=';'; echo "test.sh: ${summary[*]}" | sed 's/;/, /g' )
exit $failed
